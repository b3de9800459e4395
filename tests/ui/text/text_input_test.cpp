/*
 * Types, pastes, taps and tabs into two fields and a text view, and checks the text, the focus and
 * the keyboard that follow. Callbacks set on the fields may refuse a change or the end of editing,
 * and the tests watch that each way of entering text goes through them. The later tests query the
 * Qt editors inside the views as assistive tools do, and compare the reported boxes with the
 * pixels drawn. Each test starts with a fresh screen from the fixture.
 */
#include <QAccessible>
#include <QClipboard>
#include <QLineEdit>
#include <QTextEdit>

#include "support/ui/test_window.h"
#include "ui/core/screen_pixels.h"
#include "ui/text/keyboard.h"
#include "ui/text/text_field.h"
#include "ui/text/text_view.h"
#include "ui/theme.h"

namespace velora::ui {
namespace {

class TextInputTest : public test::WindowTest {
protected:
  // Must stay the first member: the fields below are initialised in order of declaration and are
  // added to this screen.
  View& screen = showBlank(u"Sign In"_s);
  TextField* email = screen.add<TextField>({12, 12, 296, 44}, u"Email"_s);
  TextField* password = screen.add<TextField>({12, 68, 296, 44}, u"Password"_s);
  TextView* note = screen.add<TextView>({12, 124, 296, 90});

  /// A box that assistive tools are told, in the screen's pixels, in the window's points.
  QRect fromScreen(const QRect& box) const {
    return {fromScreenPixels(window, box.topLeft()), fromScreenPixels(window, box.bottomRight())};
  }
};

TEST(TextChange, IsFoundFromTheTextsAndTheCursor) {
  // The texts alone cannot tell which "a" is new; a cursor at 2 after the insertion places it at
  // index 1.
  EXPECT_EQ(TextChange::between(u"aaa"_s, u"aaaa"_s, 2), (TextChange{1, 0, u"a"_s}));
  // Likewise here: the cursor at 0 says that the first "a" was removed, not the second.
  EXPECT_EQ(TextChange::between(u"aab"_s, u"ab"_s, 0), (TextChange{0, 1, {}}));
  EXPECT_EQ(TextChange::between(u"a run"_s, u"a jog"_s, 5), (TextChange{2, 3, u"jog"_s}));
  // Both emoji begin with the same UTF-16 unit. Comparing units alone would find a change of one
  // at offset 1 and split the pair, so the whole character counts as replaced.
  EXPECT_EQ(TextChange::between(u"😀"_s, u"😁"_s, 2), (TextChange{0, 2, u"😁"_s}));
}

TEST_F(TextInputTest, AVetoHoldsForTypingAndPasting) {
  int changes = 0;
  email->shouldChange = [this](const TextChange& change) {
    // Works out the length after the change: what is there, less what is removed, plus what comes
    // in.
    return email->text().size() - change.length + change.replacement.size() <= 4;
  };
  email->onChange = [&] { ++changes; };
  tap(u"Email"_s);
  type(u"runner"_s);
  pressKey(Qt::Key_Backspace);
  QGuiApplication::clipboard()->setText(u"ning"_s);
  pressKey(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(email->text(), u"run"_s);
  EXPECT_TRUE(texts().contains(u"run"_s));
  // Four letters are let in, "e" and "r" are refused, and Backspace makes the fifth change. The
  // paste would give 3 + 4 = 7 characters and is refused whole.
  EXPECT_EQ(changes, 5);
}

TEST_F(TextInputTest, EditingPassesFromFieldToFieldUnderOneKeyboard) {
  QStringList heard;
  platform::Observations observations;
  observations.add(kKeyboardDidShow, [&] { heard << u"up"_s; });
  observations.add(kKeyboardDidHide, [&] { heard << u"down"_s; });
  email->onEndEditing = [&] { heard << u"email done"_s; };
  // While the address is empty the field holds on to the editing, so the tap on Password changes
  // nothing and the typing below starts in Email.
  email->shouldEndEditing = [this] { return !email->text().isEmpty(); };
  email->onReturn = [this] { password->beginEditing(); };
  password->setSecure(true);

  tap(u"Email"_s);
  tap(u"Password"_s);
  type(u"a@b.c\nsecret\n"_s);
  EXPECT_EQ(email->text(), u"a@b.c"_s);
  EXPECT_EQ(password->text(), u"secret"_s);
  EXPECT_FALSE(shows(u"secret"_s));
  // Nothing is heard between the two fields: the keyboard stays up while editing passes on, and
  // goes down at the second Return.
  EXPECT_EQ(heard, (QStringList{u"up"_s, u"email done"_s, u"down"_s}));
}

TEST_F(TextInputTest, ATextViewMayTrimItselfAndEndOnReturn) {
  // Sets the text from within its own change callback, which must not run on without end. Every
  // letter past the fifth is cut off again, leaving "Felt " with its space.
  note->onChange = [this] { note->setText(note->text().left(5)); };
  // Return is refused when it succeeds in ending the editing, so no line break is left in the
  // text; if the end were refused, the break would go in.
  note->shouldChange = [this](const TextChange& change) { return change.replacement != u"\n" || !note->endEditing(); };
  tapAt({100, 220});
  type(u"Felt great\n"_s);
  EXPECT_EQ(note->text(), u"Felt "_s);
  EXPECT_FALSE(note->isEditing());

  note->setEditable(false);
  tapAt({100, 220});
  EXPECT_FALSE(note->isEditing());
}

TEST_F(TextInputTest, ATextViewFollowsItsCursorAndEndsWhenItLeavesTheScreen) {
  note->beginEditing();
  type(u"1\n2\n3\n4\n5\n6\n7"_s);
  EXPECT_EQ(note->text().count(u'\n'), 6);
  // The view is 90 high, so this offset puts the end of the text, where the cursor is, at its
  // lower edge.
  EXPECT_NEAR(note->contentOffset().y(), note->contentSize().height() - 90, 1);
  drag({100, 200}, {100, 400});
  EXPECT_EQ(note->contentOffset().y(), 0);
  note->hide();
  // Hiding a view that is being edited must end the editing, or the keyboard would go on serving a
  // field out of sight.
  EXPECT_EQ(TextInput::current(), nullptr);
}

// Assistive tools read a field's text and its caret's place, and may edit it: a password reads as its dots, an edit
// meets the field's veto as typing does, and each character's box lies in the field, in line after the one before.
TEST_F(TextInputTest, AssistiveToolsReadAndEditTheTextAsTheRunnerDoes) {
  password->setSecure(true);
  tap(u"Password"_s);
  type(u"secret"_s);
  // The accessible text belongs to the Qt editor inside the field, not to the field itself.
  QAccessibleInterface* secret = QAccessible::queryAccessibleInterface(password->findChild<QLineEdit*>());
  ASSERT_TRUE(secret && secret->textInterface());
  EXPECT_TRUE(secret->state().passwordEdit);
  // The text can be read by two routes, the text interface and the value, and neither may give the
  // password away.
  EXPECT_FALSE(secret->textInterface()->text(0, -1).contains(u"secret"_s));
  EXPECT_FALSE(secret->text(QAccessible::Value).contains(u"secret"_s));

  email->shouldChange = [this](const TextChange& change) {
    return email->text().size() - change.length + change.replacement.size() <= 4;
  };
  tap(u"Email"_s);
  QAccessibleInterface* field = QAccessible::queryAccessibleInterface(email->findChild<QLineEdit*>());
  ASSERT_TRUE(field && field->editableTextInterface());
  field->editableTextInterface()->insertText(0, u"runner"_s);
  // The insertion is one change of six characters, so the veto refuses all of it, whereas typing
  // the same word would let in the first four.
  EXPECT_EQ(email->text(), QString());
  field->editableTextInterface()->insertText(0, u"rn"_s);
  field->editableTextInterface()->insertText(1, u"u"_s);
  EXPECT_EQ(email->text(), u"run"_s);

  QAccessibleTextInterface& text = *field->textInterface();
  // The caret follows the inserted "u", from 1 to 2.
  EXPECT_EQ(text.cursorPosition(), 2);
  const QRect first = text.characterRect(0), second = text.characterRect(1);
  EXPECT_TRUE(field->rect().contains(first) && field->rect().contains(second));
  EXPECT_EQ(second.top(), first.top());
  EXPECT_GT(second.left(), first.left());
  EXPECT_EQ(text.offsetAtPoint(second.center()), 1);
  // A box's right column still belongs to its character, so the offset is 1 and not 2.
  EXPECT_EQ(text.offsetAtPoint({second.right(), second.center().y()}), 1);

  tapAt({100, 220});
  type(u"Felt\ngreat"_s);
  QAccessibleInterface* lines = QAccessible::queryAccessibleInterface(note->findChild<QTextEdit*>());
  ASSERT_TRUE(lines && lines->textInterface());
  EXPECT_TRUE(lines->state().multiLine);
  // The line break takes offset 4, so "g" is at 5.
  const QRect felt = lines->textInterface()->characterRect(0), great = lines->textInterface()->characterRect(5);
  EXPECT_TRUE(lines->rect().contains(felt) && lines->rect().contains(great));
  // Lets the two lines share one row of pixels at most.
  EXPECT_GT(great.top(), felt.bottom() - 1);
  EXPECT_EQ(lines->textInterface()->offsetAtPoint(great.center()), 5);
  EXPECT_EQ(lines->textInterface()->offsetAtPoint({great.right(), great.center().y()}), 5);
}

// The lit columns of a text, in the window's points, from a picture of the window.
QList<int> litColumns(const QImage& picture, const QRect& area) {
  QList<int> columns;
  for (int x = area.left(); x <= area.right(); ++x) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
      // Text counts as lit when brighter than mid-grey, which suits light glyphs on a dark ground.
      // One such pixel is enough for a column, so each appears once, in ascending order.
      if (qGray(picture.pixel(x, y)) > 128) {
        columns << x;
        break;
      }
    }
  }
  return columns;
}

// A note named on its view, with no placeholder to name it, is read by that name where the focus goes, in its editor.
TEST_F(TextInputTest, AFieldIsReadByTheNameOfItsView) {
  note->setAccessibleName(u"Note"_s);
  const QAccessibleInterface* editor = QAccessible::queryAccessibleInterface(note->findChild<QTextEdit*>());
  ASSERT_TRUE(editor);
  EXPECT_EQ(editor->text(QAccessible::Name), u"Note"_s);
  const QAccessibleInterface* field = QAccessible::queryAccessibleInterface(email->findChild<QLineEdit*>());
  ASSERT_TRUE(field);
  EXPECT_EQ(field->text(QAccessible::Name), u"Email"_s);
}

// A magnifier or a reader that points at a character looks where its glyph is drawn, on one line and on several, in a
// script that runs from the right too, in a line that mixes both, and in a password, whose dots run rightwards.
TEST_F(TextInputTest, EachCharacterLiesWhereItsGlyphIsDrawn) {
  auto* line = email->findChild<QLineEdit*>();
  auto* secret = password->findChild<QLineEdit*>();
  auto* lines = note->findChild<QTextEdit*>();
  // Compares the boxes of all characters, joined, with the ink in the picture. The character
  // expected at the far right must also reach the right end of the joined box, which catches boxes
  // that cover the text but in the wrong order.
  const auto liesOnGlyphs = [&](QWidget* editor, qsizetype count, int rightmost) {
    const QImage picture = window.grab().toImage();
    QAccessibleTextInterface& text = *QAccessible::queryAccessibleInterface(editor)->textInterface();
    const QRect right = fromScreen(text.characterRect(rightmost));
    QRect all;
    for (int offset = 0; offset < count; ++offset) {
      all |= fromScreen(text.characterRect(offset));
    }
    // Looks eight points further on either side, so that ink outside the boxes is found and fails
    // the check.
    const QList<int> lit = litColumns(picture, all.adjusted(-8, 0, 8, 0));
    const std::string what = text.text(0, -1).toStdString() + " in " + editor->metaObject()->className();
    ASSERT_FALSE(lit.isEmpty()) << what;
    // A glyph's ink may stop a pixel or two short of its advance.
    EXPECT_NEAR(lit.first(), all.left(), 2) << what;
    EXPECT_NEAR(lit.last(), right.right(), 2) << what;
    EXPECT_EQ(right.right(), all.right()) << what;
  };
  // Each text, and which of its characters is drawn rightmost.
  for (const auto& [typed, rightmost] : {std::pair(u"ab"_s, 1), {u"\u05D0\u05D1"_s, 0}, {u"a\u05D0\u05D1"_s, 1}}) {
    line->clear();
    lines->clear();
    tap(u"Email"_s);
    type(typed);
    tapAt({100, 220});
    type(typed);
    // Editing ends before the picture is taken, since a caret could add lit columns of its own.
    note->endEditing();
    email->endEditing();
    settle();
    liesOnGlyphs(line, typed.size(), rightmost);
    liesOnGlyphs(lines, typed.size(), rightmost);
  }
  password->setSecure(true);
  tap(u"Password"_s);
  type(u"\u05D0\u05D1\u05D2"_s);
  password->endEditing();
  settle();
  // Shown plainly, these letters would have offset 0 at the right; as dots the last one, 2, is
  // there.
  liesOnGlyphs(secret, 3, 2);
}

TEST_F(TextInputTest, Gallery) {
  note->setBackgroundColor(theme::kRaisedSurface);
  note->setCornerRadius(theme::kCornerRadius);
  note->setText(u"Cold at the start, but the last two miles along the river flew by."_s);
  screen.add<TextView>({12, 226, 296, 60})->setPlaceholder(u"Add a message (optional)"_s);
  password->setSecure(true);
  password->setShowsClearButton(true);
  tap(u"Password"_s);
  type(u"marathon"_s);
  shot(u"text_input"_s);
  // The button is found by its accessible words, and emptying the field must work on a secure one
  // too.
  tap(u"Clear text"_s);
  EXPECT_EQ(password->text(), QString());
}

TEST_F(TextInputTest, TheKeysBringTheFocusRingToAFieldAndATouchDoesNot) {
  // Looks at one pixel, two points in from the left edge at half height, where the ring is drawn.
  // The point is scaled because the grabbed picture is in device pixels.
  const auto ringed = [this](const TextField& field) {
    const QImage picture = window.grab().toImage();
    const QPoint edge = field.mapTo(&window, QPoint(2, field.height() / 2));
    return picture.pixelColor(edge * picture.devicePixelRatio()) == theme::kFocusRing;
  };
  pressKey(Qt::Key_Tab);
  EXPECT_TRUE(email->isEditing());
  EXPECT_TRUE(ringed(*email));
  pressKey(Qt::Key_Tab);
  EXPECT_FALSE(ringed(*email));
  EXPECT_TRUE(ringed(*password));
  tap(u"Email"_s);
  EXPECT_TRUE(email->isEditing());
  // The field is being edited just as after Tab; only the way the focus came differs.
  EXPECT_FALSE(ringed(*email));
  EXPECT_FALSE(ringed(*password));
}

}  // namespace
}  // namespace velora::ui

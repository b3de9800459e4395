/*
 * Builds a three-tab window around a navigation stack holding one page of sample controls, then
 * drives it to chosen moments and takes a picture at each. The constructor brings the window to
 * rest, so both tests start from the same settled page. One test lets its dialogs come to rest
 * before the picture, while the other stops part of the way through a transition. Nothing is
 * compared here: a test fails only where a step such as a tap cannot be carried out.
 */
#include "support/ui/test_window.h"
#include "ui/controls/label.h"
#include "ui/dialogs/action_sheet.h"
#include "ui/dialogs/alert.h"
#include "ui/shell/tab_screen.h"

namespace velora::ui {
namespace {

/// Draws each element once, into build/shots, for a person to judge.
class ShellGallery : public test::WindowTest {
protected:
  ShellGallery() {
    show(std::make_shared<TabScreen>(
        std::vector<Tab>{{stack, u"Home"_s, Image::named(u"tab_home"_s)},
                         {std::make_shared<Screen>(), u"History"_s, Image::named(u"tab_history"_s), u"3"_s},
                         {std::make_shared<Screen>(), u"Settings"_s, Image::named(u"tab_settings"_s)}}));
    stack->push(samplePage());
    settle();
  }

  // Builds a new page at each call, because Transitions needs two more besides the one the
  // constructor pushed: one to put back on the stack and one as the root of the modal.
  static ScreenPtr samplePage() {
    auto page = std::make_shared<Screen>(u"New Run"_s);
    page->navigationBar().setRightItem(BarItem::done({}));
    View& view = page->view();
    view.add<Label>({12, 8, 296, 110}, u"42.19"_s, theme::figureFont(104))->setAlignment(Qt::AlignHCenter);
    view.add<Label>({12, 114, 296, 20}, u"kilometers"_s, theme::font(), theme::kSecondaryText)
        ->setAlignment(Qt::AlignHCenter);
    view.add<Button>({12, 160, 144, 48}, u"Change Music"_s);
    view.add<Button>({164, 160, 144, 48}, u"End Workout"_s, ButtonStyle::Primary);
    view.add<Button>({12, 218, 144, 48}, u"Delete Run"_s, ButtonStyle::Destructive);
    view.add<Button>({164, 218, 144, 48}, u"Share"_s)->setEnabled(false);
    view.add<Button>({12, 290, 296, 60}, u"Start a New Run"_s, ButtonStyle::Go)->setFont(theme::boldFont(22));
    return page;
  }

  // Initialised in the class, so it exists before the constructor's body puts it into the first
  // tab.
  std::shared_ptr<NavigationStack> stack = std::make_shared<NavigationStack>(std::make_shared<Screen>(u"Home"_s));
};

TEST_F(ShellGallery, ButtonsAndDialogs) {
  // The page's first button has the focus without a ring, so the first Tab only shows the ring and
  // the other two move it on.
  for (int step = 0; step < 3; ++step) {
    pressKey(Qt::Key_Tab);
  }
  shot(u"shell_buttons"_s);
  showAlert({u"Run in progress"_s,
             u"Please end your current workout before you start another."_s,
             u"Cancel"_s,
             {u"End Run"_s}});
  settle();
  shot(u"shell_alert"_s);
  tap(u"Cancel"_s);
  showActionSheet({u"This will log you off Velora"_s, u"Log Off"_s, {u"Sync First"_s}, u"Cancel"_s}, stack->lifetime(),
                  {});
  settle();
  shot(u"shell_sheet"_s);
}

TEST_F(ShellGallery, Transitions) {
  stack->pop();
  // Short enough to catch the pop under way; settle() here would show only its end.
  wait(0.07);
  shot(u"shell_pop"_s);
  stack->push(samplePage(), false);
  const auto modal = std::make_shared<NavigationStack>(samplePage());
  modal->setModalTransition(ModalTransition::Flip);
  stack->present(modal);
  wait(0.19);
  shot(u"shell_flip"_s);
}

}  // namespace
}  // namespace velora::ui

/*
 * Offers the voice pack for the preferred language, downloads it and installs it. Two panels share
 * one frame: the offer is visible first, and download() hides it and fades in the progress panel.
 * The request's callbacks then drive the bar, the byte count and the stall timer until
 * downloadDidComplete() or fail() ends the screen. Cancel is the third way out and silences the
 * request before it leaves. The paths that end a running download stop the timer, so the stall
 * note cannot come up late.
 */
#include "screens/settings/language_download_view_controller.h"

#include "platform/localization.h"
#include "platform/service_address.h"
#include "platform/text.h"
#include "screens/common/widgets/vl_progress_view.h"
#include "ui/controls/button.h"
#include "ui/controls/image_view.h"
#include "ui/controls/label.h"
#include "ui/core/animation.h"
#include "ui/dialogs/alert.h"
#include "voice/cache_request_manager.h"
#include "voice/localized_asset_manager.h"
#include "voice/pack_bucket.h"

namespace velora::screens {
namespace {

namespace theme = ui::theme;
using platform::localized;
using platform::stringWithFormat;
using voice::LocalizedAssetManager;

constexpr int kProgressPanelTag = 20;
constexpr double kFadeSec = 0.2;
// Half the time that the server may stay silent before the download fails: long enough that a slow network does not
// raise it, and early enough that the runner learns why the bar stands still.
constexpr double kStallNoticeSec = 5;

constexpr double kInset = 20;
constexpr double kColumnWidth = theme::kScreenWidth - 2 * kInset;
constexpr QRectF kPanelFrame{0, 160, theme::kScreenWidth, 300};

// A frame across the column, inset by 20 on both sides; the caller picks only the top and the
// height.
QRectF row(double top, double height) {
  return {kInset, top, kColumnWidth, height};
}

// Qt can name a language in English and in itself, so the second is for users whose region speaks it.
QString preferredLanguageName() {
  const QLocale language(platform::Localization::shared().preferredLanguage());
  // Only the languages are compared, not the countries. With German preferred, a German region
  // gives "Deutsch" and an English one gives "German".
  const bool isOwn = language.language() == platform::currentLocale().language();
  const QString name = isOwn ? language.nativeLanguageName() : QLocale::languageToString(language.language());
  // Some languages write their own name in lower case, so "français" becomes "Français" to suit
  // the start of a sentence or label.
  return name.left(1).toUpper() + name.mid(1);
}

// The traditional format counts in steps of 1024 but keeps the familiar unit names: 1,572,864
// bytes read as 1.5 MB in an English locale.
QString dataSize(qint64 bytes) {
  return platform::currentLocale().formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
}

ui::Label* addText(ui::View& parent, const QString& name, const QRectF& frame, const QString& text, const QFont& font,
                   const QColor& color = theme::kText) {
  auto* label = parent.add<ui::Label>(frame, text, font, color);
  label->setObjectName(name);
  label->setAlignment(Qt::AlignHCenter);
  // Zero lifts the limit on lines, so long translations wrap. The title sets its own limit
  // afterwards.
  label->setNumberOfLines(0);
  return label;
}

}  // namespace

LanguageDownloadViewController::LanguageDownloadViewController(QString fileName) : fileName_(std::move(fileName)) {}

LanguageDownloadViewController::~LanguageDownloadViewController() = default;

void LanguageDownloadViewController::viewDidLoad() {
  const QString language = preferredLanguageName();
  view().setBackgroundColor(theme::kBackground);
  view().add<ui::ImageView>({120, 28, 80, 80}, ui::Image::named(u"voice_pack"_s));
  ui::Label* title = addText(view(), u"titleLabel"_s, row(120, 32),
                             stringWithFormat(localized(u"Your iPhone is set to %@."_s), language),
                             theme::boldFont(theme::kTitleFontSize));
  // The language name varies in length, so the title stays on one line and shrinks, down to the
  // caption size.
  title->setNumberOfLines(1);
  title->setShrinksToFit(theme::kCaptionFontSize);
  addOffer(language);
  addProgressPanel(language);
}

void LanguageDownloadViewController::addOffer(const QString& language) {
  offerPanel_ = view().add(kPanelFrame);
  // With no service to fetch the pack from, a download could only fail: the runner learns instead how to set one.
  const bool hasService = !voice::hasNoPackService();
  const QString description =
      hasService ? localized(
                       u"You will need to download the %@ Voice Over Pack to continue in this language.\n\n"
                       "Please note that the download may take a few minutes."_s)
                 : localized(u"You will need to download the %@ Voice Over Pack to continue in this language."_s) +
                       u"\n\n"_s + platform::unsetServiceAdvice();
  addText(*offerPanel_, u"descriptionTextView"_s, row(0, 124), stringWithFormat(description, language),
          theme::font(theme::kDetailFontSize));
  // Without a service there is no download button, and the Dismiss button remains the way out.
  if (hasService) {
    offerPanel_
        ->add<ui::Button>(row(136, theme::kTouchSize), localized(u"Download Now"_s), ui::ButtonStyle::Primary,
                          [this] { download(); })
        ->setObjectName(u"downloadButton"_s);
  }
  auto* dismissButton = offerPanel_->add<ui::Button>(row(190, theme::kTouchSize), localized(u"Dismiss"_s),
                                                     ui::ButtonStyle::Normal, [this] { dismissOffer(); });
  dismissButton->setObjectName(u"dismissButton"_s);
  // Escape does the same as Dismiss here, including the postponing of the offer.
  dismissButton->setAnswersEscape(true);
  addText(*offerPanel_, u"noteTextView"_s, row(246, 40),
          localized(u"You can always start this download at a later point from Settings"_s),
          theme::font(theme::kCaptionFontSize), theme::kSecondaryText);
}

void LanguageDownloadViewController::addProgressPanel(const QString& language) {
  progressPanel_ = view().add(kPanelFrame);
  progressPanel_->setTag(kProgressPanelTag);
  // Built hidden, so that the offer is what the runner sees until download() swaps the panels.
  progressPanel_->hide();
  addText(*progressPanel_, u"progressTitle"_s, row(36, 26), localized(u"Downloading"_s), theme::mediumFont());
  addText(*progressPanel_, u"progressDescription"_s, row(62, 24),
          stringWithFormat(localized(u"%@ Voice Over Pack"_s), language), theme::font(theme::kDetailFontSize),
          theme::kSecondaryText);
  progressView_ = progressPanel_->add<VLProgressView>(row(104, 12));
  progressView_->setObjectName(u"progressView"_s);
  progressView_->setAccessibleName(localized(u"Downloading"_s));
  progressView_->setTintColor(theme::kText);
  progressView_->setBackgroundImage(ui::Image::named(u"vlprogress_tag_background"_s));
  progressAmount_ = addText(*progressPanel_, u"progressAmount"_s, row(122, 20), {},
                            theme::font(theme::kCaptionFontSize), theme::kSecondaryText);
  stallNote_ =
      addText(*progressPanel_, u"stallNote"_s, row(146, 20), localized(u"The download has stalled. Still waiting…"_s),
              theme::font(theme::kCaptionFontSize), theme::kAccent);
  stallNote_->hide();
  progressPanel_
      ->add<ui::Button>(row(190, theme::kTouchSize), localized(u"Cancel"_s), ui::ButtonStyle::Normal,
                        [this] { cancelButtonClicked(); })
      ->setAnswersEscape(true);
}

// request_ is never reset, so it also marks that a download has begun: a second call returns
// before it could start another request or replace the running one.
void LanguageDownloadViewController::download() {
  // The offer already says why there is nothing to download.
  if (request_ || voice::hasNoPackService()) {
    return;
  }
  ui::View& root = view();
  offerPanel_->hide();
  // The panel is made transparent before it is shown, so it fades in rather than flashing up at
  // full strength.
  progressPanel_->setAlpha(0);
  progressPanel_->show();
  ui::animate(root, kFadeSec, [this] { progressPanel_->setAlpha(1); });

  platform::logInfo(u"download path %1/%2"_s.arg(voice::CacheRequestManager::assetsFolder(), fileName_));
  request_ = voice::makePackRequest(fileName_);
  // The callbacks are all in place before the request starts, so no progress or failure goes
  // unheard. They hold this screen by a bare pointer, which is why Cancel must detach them.
  request_->onDownloadProgress = [this](double fraction) { progressView_->setProgress(fraction); };
  request_->onBytesReceived = [this](qint64 received, qint64 total) { bytesReceived(received, total); };
  request_->onFinish = [this](const net::HTTPRequest& request) { downloadDidComplete(request); };
  request_->onFail = [this](const net::HTTPRequest& request) { fail(request.error()->description); };
  request_->startAsynchronous();
  // The wait starts with the request, so a server that never answers raises the note too.
  waitForBytes();
}

void LanguageDownloadViewController::bytesReceived(qint64 received, qint64 total) {
  // A negative total means that the size is unknown, and only the amount received is shown.
  // Otherwise the text reads like "1.5 MB of 12.0 MB".
  progressAmount_->setText(total < 0 ? dataSize(received)
                                     : stringWithFormat(localized(u"%@ of %@"_s), dataSize(received), dataSize(total)));
  waitForBytes();
}

// Starts the silence count afresh: bytes that arrive at second 3 move the note to second 8. The
// note only informs, and the download goes on; the next bytes hide it again.
void LanguageDownloadViewController::waitForBytes() {
  stallNote_->hide();
  stallTimer_.startOnce(kStallNoticeSec, [this] { stallNote_->show(); });
}

// A finished request is not yet a success. The server may have answered with an error status such
// as 404, and a pack that arrived may still fail to install. Both cases end in fail() with a
// reason of their own, and only an installed pack closes the screen silently.
void LanguageDownloadViewController::downloadDidComplete(const net::HTTPRequest& request) {
  stallTimer_.stop();
  if (!request.succeeded()) {
    fail(stringWithFormat(localized(u"The server did not send the Voice Over Pack (error %d)."_s),
                          request.responseStatusCode()));
  } else if (!LocalizedAssetManager::sharedLocalizedAssetManager().installLanguagePack(
                 fileName_, request.responseData(), QString::fromLatin1(request.responseHeader("Etag")))) {
    fail(localized(u"The Voice Over Pack is damaged, or there is no room for it."_s));
  } else {
    dismissOffer();
  }
}

// Reached from the request's own failure and from downloadDidComplete(). Stopping a timer that has
// already been stopped there does no harm.
void LanguageDownloadViewController::fail(const QString& reason) {
  stallTimer_.stop();
  // Leaving through dismissOffer() postpones the offer, in keeping with the alert's advice to try
  // again from Settings.
  dismissOffer();
  ui::showAlert({localized(u"Download Failed"_s), reason + u"\n\n"_s + localized(u"You can try again from Settings."_s),
                 localized(u"OK"_s)});
}

// Shared by the Dismiss button, a completed install and a failure, so each of them postpones the
// offer before the screen closes.
void LanguageDownloadViewController::dismissOffer() {
  LocalizedAssetManager::sharedLocalizedAssetManager().postponeOffer();
  dismiss();
}

// Can only be reached from the progress panel, which download() shows, so request_ is set by the
// time of a click.
void LanguageDownloadViewController::cancelButtonClicked() {
  stallTimer_.stop();
  // Detaching comes with the cancelling: otherwise the request could still call back into a screen
  // that is being closed, and fail() would raise an alert for something the runner chose.
  request_->clearDelegatesAndCancel();
  dismiss();
}

}  // namespace velora::screens

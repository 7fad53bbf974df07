/*
 * Tests the about window that AboutWindow::WAbout returns: its title built from the application
 * version, its fixed size, blank title and absent frame buttons, its modality, the two link
 * labels, and what closing does. SetUp installs RecordingServices to record sounds, and a link
 * opener that logs each URL and returns openerWorks, so no system handler runs. TearDown deletes
 * the window and removes both. Clicks are sent to a label as raw press and release events.
 */
#include "app/about_window.h"
#include "engine/global_variables.h"
#include "engine/services.h"
#include "engine/settings_vars.h"
#include "support/key_press.h"
#include "support/recording_services.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>

#include <vector>

using Sound = EngineServices::Sound;
using Played = RecordingServices::PlayedSound;

namespace {

class AboutWindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    ResetEngine();
    Global_Methods::InstallServices(&services);
    QCoreApplication::setApplicationVersion(QStringLiteral("4.1.1"));
    AboutWindow::SetLinkOpener([this](const QUrl& url) {
      opened.push_back(url.toString());
      return openerWorks;
    });
    window = AboutWindow::WAbout();
  }
  void TearDown() override {
    delete window.data();
    AboutWindow::SetLinkOpener({});
    Global_Methods::InstallServices(nullptr);
  }

  // A press on a label and a release at a point of the label's own coordinates.
  static void click(QWidget& label, QPoint releaseAt = {5, 5}) {
    // The press is always at (5, 5); only the release point varies, so a test can release outside
    // the label.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), label.mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&label, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(releaseAt), label.mapToGlobal(QPointF(releaseAt)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&label, &release);
  }

  RecordingServices services;
  QPointer<AboutWindow> window;
  std::vector<QString> opened;
  bool openerWorks = true;
};

TEST_F(AboutWindowTest, TitleLineAndFixedFrame) {
  // The version in the title is the one SetUp gave the application.
  EXPECT_EQ(window->lbTitle()->text(), "KOV-LYN Lumarine v4.1.1");
  EXPECT_EQ(window->minimumSize(), QSize(450, 310));
  EXPECT_EQ(window->maximumSize(), QSize(450, 310));
  EXPECT_TRUE(window->windowTitle().trimmed().isEmpty()); // blank, so that no name shows
  EXPECT_FALSE(window->windowFlags() &
               (Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  EXPECT_EQ(window->windowModality(), Qt::ApplicationModal);
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(window->buClose()->text(), "Close");
  EXPECT_EQ(window->buClose()->focusPolicy(), Qt::NoFocus);
  // Each link's rectangle is mapped into the window's own coordinates, so the check holds whatever
  // widget the label sits in.
  EXPECT_EQ(QRect(window->urlHome2()->mapTo(window.data(), QPoint()), window->urlHome2()->size()),
            QRect(30, 176, 390, 25));
  EXPECT_EQ(QRect(window->MailSupport()->mapTo(window.data(), QPoint()), window->MailSupport()->size()),
            QRect(30, 210, 390, 25));
  EXPECT_EQ(AboutWindow::WAbout(), window.data()); // one window at a time
}

TEST_F(AboutWindowTest, LinksClickAndReachTheSystemHandler) {
  // A click volume of 60 lets each recorded click sound show that it used the click volume.
  Settings_Vars::iClickVol = 60;
  click(*window->urlHome2());
  click(*window->MailSupport(), {-300, 900}); // released far outside: opened all the same
  // The home link opens the web page; the mail link opens the support address with a mailto:
  // prefix.
  EXPECT_EQ(opened, (std::vector<QString>{QString::fromStdString(Global_Variables::appWebPage),
                                          "mailto:" + QString::fromStdString(Global_Variables::supportMail)}));
  // Each link gives a Click at its press and a ClickUp at its release, which makes four sounds for
  // the two clicks.
  EXPECT_EQ(services.sounds,
            (std::vector<Played>{{Sound::Click, 60}, {Sound::ClickUp, 60}, {Sound::Click, 60}, {Sound::ClickUp, 60}}));
  EXPECT_EQ(window->urlHome2()->text(), "www.kovsoftware.example/lumarine");
  EXPECT_EQ(window->MailSupport()->text(), QString::fromStdString(Global_Variables::supportMail));
}

TEST_F(AboutWindowTest, SilentClicksStillOpenAndAFailedOpenSoundsTheError) {
  // With click sounds off, the only sound is the error for the failed open, played at the effect
  // volume.
  Settings_Vars::bClickSnd = false;
  openerWorks = false;
  click(*window->urlHome2());
  EXPECT_EQ(opened.size(), 1u);
  EXPECT_EQ(services.sounds, (std::vector<Played>{{Sound::Error, static_cast<int>(Settings_Vars::iEffVol)}}));
}

// The hand is the links' own cursor, not one set for the whole program.
TEST_F(AboutWindowTest, TheLinksCarryTheHandThemselves) {
  for (QLabel* link : {window->urlHome2(), window->MailSupport()}) {
    EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(link, &enter);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(link, &leave);
    // No override cursor may be left after the enter and the leave, so the hand must come from the
    // label's own cursor.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  }
  EXPECT_EQ(window->lbTitle()->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(AboutWindowTest, CloseDiscardsTheWindowAndTheNextOneIsNew) {
  window->showModal();
  EXPECT_TRUE(window->isVisible());
  window->buClose()->click();
  // Closing defers the delete, so the posted DeferredDelete events are run before the test checks
  // that the QPointer went null.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window.isNull());
  EXPECT_TRUE(services.sounds.empty());

  // A changed version shows in the next window's title, which shows that WAbout built a new
  // window.
  QCoreApplication::setApplicationVersion(QStringLiteral("4.2.0"));
  window = AboutWindow::WAbout();
  EXPECT_EQ(window->lbTitle()->text(), "KOV-LYN Lumarine v4.2.0");
}

} // namespace

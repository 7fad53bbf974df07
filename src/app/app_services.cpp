/*
 * Carries out the engine's requests on the real face. Tape lines go to the sink, display and timer
 * calls go to the face's widgets, and error boxes go through AppMessages. Sounds and speech go
 * through a media back end loaded on first use.
 */
#include "app/app_services.h"

#include "app/app_messages.h"
#include "app/media_loader.h"
#include "engine/run_timer.h"
#include "face/calc_container.h"
#include "face/guarded.h"
#include "face/resources.h"

#include <QTimer>

AppServices::AppServices(CalcContainer& face) : m_face(face) {}

void AppServices::printKey(const std::string& keystroke, const std::string& display) {
  if (m_tape)
    m_tape(keystroke, display);
}

MediaBackEnd* AppServices::media() {
  // Creation is tried once: a null back end stays null, and later sounds and speech are skipped
  // without another attempt.
  if (!m_mediaTried) {
    m_mediaTried = true;
    m_media = MediaLoader::Create();
  }
  return m_media.get();
}

void AppServices::playSound(Sound sound, int volume) {
  if (MediaBackEnd* back = media())
    back->play(static_cast<int>(sound), volume, Resources::ResourceFolder());
}

void AppServices::speak(const std::string& text) {
  if (MediaBackEnd* back = media())
    back->say(QString::fromStdString(text));
}

void AppServices::showErrorBox(const std::string& message) {
  AppMessages::Show(AppMessages::Kind::Error, QString::fromStdString(message));
}

void AppServices::dspNumber(const std::string& text) { m_face.DspNumber(text); }

void AppServices::startRunTimer() {
  m_face.RSTimer().setSingleShot(false);
  m_face.RSTimer().start();
}

void AppServices::stopRunTimer() { m_face.RSTimer().stop(); }

// The pause timer fires once per start, unlike the run timer, which repeats until stopped.
void AppServices::startPauseTimer() {
  m_face.PSETimer().setSingleShot(true);
  m_face.PSETimer().start();
}

void AppServices::stopPauseTimer() { m_face.PSETimer().stop(); }

void AppServices::toggleDisplay() { m_face.Display().setHidden(!m_face.Display().isHidden()); }

void AppServices::showDisplay() { m_face.Display().show(); }

void AppServices::updateDisplay() { m_face.UpdateDisplay(); }

void AppServices::continueRun() {
  // Several requests before the event loop runs again give a single continuation, queued with the
  // face as context.
  if (m_continuationQueued)
    return;
  m_continuationQueued = true;
  QTimer::singleShot(0, &m_face, [this] {
    m_continuationQueued = false;
    Guarded([] { Calculator::RunContinuation(); });
  });
}

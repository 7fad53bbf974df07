/*
 * Queues texts for one speech engine, created at the first text, taking flite when it is listed
 * and the first engine otherwise. Each move of the engine to Ready speaks the next queued text,
 * and an Error empties the queue.
 */
#include "app/speech_queue.h"

#include <QTextToSpeech>

namespace {
const QString kPreferredEngine = QStringLiteral("flite");
} // namespace

QTextToSpeech* SpeechQueue::engine() {
  if (m_engine || m_unavailable)
    return m_engine;
  const QStringList engines = QTextToSpeech::availableEngines();
  if (engines.isEmpty()) {
    // The flag stops later texts from querying the engine list again.
    m_unavailable = true;
    return nullptr;
  }
  m_engine = new QTextToSpeech(engines.contains(kPreferredEngine) ? kPreferredEngine : engines.first(), this);
  connect(m_engine, &QTextToSpeech::stateChanged, this, [this](QTextToSpeech::State state) {
    if (state == QTextToSpeech::Ready)
      speakNext();
    else if (state == QTextToSpeech::Error)
      m_waiting.clear();
  });
  return m_engine;
}

void SpeechQueue::say(const QString& text) {
  if (text.trimmed().isEmpty())
    return;
  QTextToSpeech* tts = engine();
  // After an engine error, every new text is dropped.
  if (!tts || tts->state() == QTextToSpeech::Error)
    return;
  m_waiting.push_back(text);
  // While the engine is speaking, the text waits until the engine's next move to Ready.
  if (tts->state() == QTextToSpeech::Ready)
    speakNext();
}

void SpeechQueue::speakNext() {
  if (m_waiting.empty() || !m_engine)
    return;
  const QString text = m_waiting.front();
  m_waiting.pop_front();
  m_engine->say(text);
}

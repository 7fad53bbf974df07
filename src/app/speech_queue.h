#pragma once

#include <QObject>
#include <QString>

#include <deque>

class QTextToSpeech;

// Speaks texts one after another: the speech engine would cut off a text
// under way, so later texts wait their turn. The engine is started at the
// first text; without one every text is dropped silently.
class SpeechQueue : public QObject {
public:
  using QObject::QObject;

  void say(const QString& text);

private:
  QTextToSpeech* engine();
  void speakNext();

  QTextToSpeech* m_engine = nullptr;
  bool m_unavailable = false;
  std::deque<QString> m_waiting;
};

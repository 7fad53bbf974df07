// A keyboard for the real program on the offscreen platform, where no one can
// type: loaded as a Qt input plugin ("-plugin keyfeeder:FOLDER" or
// QT_QPA_GENERIC_PLUGINS), it types the characters of FOLDER/keys.txt into the
// window that has the keyboard focus, as key presses and releases, once there
// is one and the file is there; then it writes FOLDER/keyed. It writes
// FOLDER/modal when a modal window first shows.
#include <QFile>
#include <QGenericPlugin>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWindow>

namespace {

constexpr int kPollMs = 50;

int KeyOf(char c) {
  if (c >= '0' && c <= '9')
    return Qt::Key_0 + (c - '0');
  if (c == '\r')
    return Qt::Key_Return;
  return QChar(c).toUpper().unicode(); // Qt's key codes for printable ASCII are the characters
}

class KeyFeeder : public QObject {
public:
  explicit KeyFeeder(QString folder) : m_folder(std::move(folder)) {
    pollUntil([this] { return feed(); });
    pollUntil([this] { return markModal(); });
  }

private:
  template <class Done> void pollUntil(Done done) {
    auto* poll = new QTimer(this);
    connect(poll, &QTimer::timeout, this, [poll, done] {
      if (done())
        poll->stop();
    });
    poll->start(kPollMs);
  }

  void mark(const QString& name) const {
    QFile file(m_folder + u'/' + name);
    file.open(QIODevice::WriteOnly);
  }

  bool markModal() const {
    const QWindow* modal = QGuiApplication::modalWindow();
    if (!modal || !modal->isVisible())
      return false;
    mark(QStringLiteral("modal"));
    return true;
  }

  bool feed() {
    QWindow* window = QGuiApplication::focusWindow();
    QFile keys(m_folder + QStringLiteral("/keys.txt"));
    if (!window || !QGuiApplication::focusObject() || !keys.open(QIODevice::ReadOnly))
      return false;
    for (const char c : keys.readAll()) {
      const QString text(QChar::fromLatin1(c));
      for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
        QCoreApplication::postEvent(window, new QKeyEvent(type, KeyOf(c), Qt::NoModifier, text));
    }
    // Posted events run in order: the mark follows the last key's handling.
    QMetaObject::invokeMethod(
        this, [this] { mark(QStringLiteral("keyed")); }, Qt::QueuedConnection);
    return true;
  }

  QString m_folder;
};

} // namespace

class KeyFeederPlugin : public QGenericPlugin {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "key_feeder.json")
public:
  QObject* create(const QString& name, const QString& folder) override {
    return name == QLatin1String("keyfeeder") ? new KeyFeeder(folder) : nullptr;
  }
};

#include "key_feeder_plugin.moc"

#pragma once

#include <QDialog>
#include <QLabel>
#include <QUrl>

#include <functional>

class QGroupBox;
class QPushButton;

// The about window: the product name with the version, a link to the home
// page, a link to write to the support address, and Close. A small fixed
// application-modal dialog that exists only while it is shown.
class AboutWindow : public QDialog {
public:
  // Hands a link to the system; false when the system cannot open it.
  using LinkOpener = std::function<bool(const QUrl&)>;

  // The window on screen, or a new hidden one with its title line set.
  static AboutWindow* WAbout();
  // Shows it modal to the whole application without a nested event loop.
  void showModal();

  // The system's handler for web and mail links by default (and after an
  // empty opener); tests replace it.
  static void SetLinkOpener(LinkOpener opener);
  static void OpenLink(const QUrl& url);

  QLabel* lbTitle() const { return m_title; }
  QGroupBox* grLinks() const { return m_links; }
  QLabel* urlHome2() const { return m_home; }
  QLabel* MailSupport() const { return m_mail; }
  QPushButton* buClose() const { return m_close; }

  ~AboutWindow() override;

protected:
  // The two link labels: the key click when pressed and the key-up click
  // when released, then the label's link is opened (a release outside the
  // label opens it too). The pointing hand is their own cursor.
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  AboutWindow();
  void Event_Open();
  QLabel* addLink(const QString& name, const QString& text, const QUrl& target, int top);

  QLabel* m_title = nullptr;
  QGroupBox* m_links = nullptr;
  QLabel* m_home = nullptr;
  QLabel* m_mail = nullptr;
  QPushButton* m_close = nullptr;
};

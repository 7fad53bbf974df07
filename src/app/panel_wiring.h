#pragma once

#include <QString>

class AppServices;
class CalcContainer;
class MainWindow;

// Connects the face, the panels and the windows to one another and to the
// engine's services; each part only knows the hooks it offers.
namespace PanelWiring {

// The tape, the memory panel, the settings window and its keyboard editor,
// the memory files and the face's application requests.
void Connect(CalcContainer& face, AppServices& services, MainWindow& window, const QString& dataFolder);

// The panels' part of quitting: the tape keeps its lines.
void Close();

// Drops every hook Connect installed, once the window and its panels are gone.
void Disconnect();

} // namespace PanelWiring

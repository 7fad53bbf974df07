/*
 * Creates the Qt application before the App, opens it, then runs.
 */
#include "app/app.h"
#include "app/lumarine_application.h"

int main(int argc, char** argv) {
  LumarineApplication qtApp(argc, argv);
  App app;
  app.Event_Open();
  return qtApp.run();
}

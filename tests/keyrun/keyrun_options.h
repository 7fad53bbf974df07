#pragma once

#include <string>

// Sets a settings-record or process-wide property by name from its text;
// false when the name is unknown or the value does not fit its type.
bool SetProperty(const std::string& name, const std::string& value);

// Names of the properties that SetProperty knows, for --help.
std::string PropertyNames();

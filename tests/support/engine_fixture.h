#pragma once

#include "engine/calculator_state.h"
#include "engine/global_variables.h"
#include "support/key_press.h"
#include "support/recording_services.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

// A fresh engine for every test: factory settings and memory, a new TVM
// object and recording services, printing off.
class EngineTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // Presses complete key sequences, each a key-code line ("1", "42|2",
  // "44|40|3"), as the key handler and key release do.
  void press(std::initializer_list<const char*> lines);
  void press(const std::string& line);

  double x() const;
  const std::string& display() const;

  RecordingServices services;
};

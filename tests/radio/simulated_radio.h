#pragma once
// A test fixture base that puts the program's serial link and radio protocol on the simulated
// radio: the radio serves a pseudo-terminal, COM1 names it, and the link is open on it for every
// test. BASE is the fixture it builds on.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "radio/radio_protocol.h"
#include "radio/serial_link.h"
#include "services/error_status.h"
#include "sim/radio_simulator.h"

template <class BASE>
class C_ON_SIMULATED_RADIO : public BASE {
 protected:
  void SetUp() override {
    BASE::SetUp();
    ASSERT_TRUE(sim.Ok());
    ::setenv("KPV_COM1", sim.DevicePath().c_str(), 1);
    sim.Start();
    link = std::make_unique<C_SERIAL_LINK>(0, 9600);
    ASSERT_EQ(link->TakeStatus(), 0);
    protocol.SetLink(link.get());
    error_status.Clear();
  }
  void TearDown() override {
    protocol.SetLink(nullptr);
    link.reset();
    sim.Stop();
    BASE::TearDown();
  }

  C_RADIO_SIMULATOR sim;
  std::unique_ptr<C_SERIAL_LINK> link;
  C_RADIO_PROTOCOL protocol;
};

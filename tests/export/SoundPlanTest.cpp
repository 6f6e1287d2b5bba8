/*
 * Feeds PlanSound made-up packet stamps and checks where it puts silence and which packets it
 * leaves out. Packets makes the ideal stamps of a steady card, the tests bend them or change the
 * card's rate, and Interruptions counts the later packets whose placement is not the default one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "recorder/export/SoundPlan.h"

namespace {

constexpr uint32_t RATE = 11025;
constexpr uint32_t PACKET = 960;
constexpr size_t HALF_HOUR = 1800 * RATE / PACKET;

// From a sound card that really delivers `trueRate` samples a second.
std::vector<CSoundPacket> Packets(size_t count, uint32_t trueRate = RATE) {
  std::vector<CSoundPacket> packets;
  // Counting from 1 stamps each packet at its end, rounded down: at 11025 Hz the first gets 96000
  // / 11025 = 8.
  for (uint64_t i = 1; i <= count; ++i)
    packets.push_back({static_cast<uint32_t>(i * PACKET * 100 / trueRate), PACKET});
  return packets;
}

size_t Interruptions(const std::vector<CSoundPlacement>& plan) {
  return plan.size() - 1 - std::count(plan.begin() + 1, plan.end(), CSoundPlacement{});
}

}  // namespace

TEST(SoundPlan, JitterAndStallsAreNotGaps) {
  std::vector<CSoundPacket> packets = Packets(HALF_HOUR);
  std::mt19937 random(1);
  uint32_t stalledUntil = 0;
  for (size_t i = 0; i < packets.size(); ++i) {
    if (i % 500 == 100) stalledUntil = packets[i].time + 150;
    // Jitter of up to 6 keeps stamps that are 8 or more apart in order, while a stall gives some
    // 17 packets one stamp.
    packets[i].time = std::max(packets[i].time + static_cast<uint32_t>(random() % 7), stalledUntil);
  }
  EXPECT_EQ(Interruptions(PlanSound(packets, RATE, 1)), 0u);
}

TEST(SoundPlan, ALateStartAndADelayBecomeSilenceInWholeBlocks) {
  std::vector<CSoundPacket> packets = Packets(200);
  for (size_t i = 0; i < packets.size(); ++i) packets[i].time += i < 100 ? 50 : 70;

  for (const uint32_t block : {1, 320}) {
    const auto plan = PlanSound(packets, RATE, block);
    // One centisecond of rounding, 110 samples, plus one block.
    const double tolerance = RATE / 100 + block;
    EXPECT_NEAR(static_cast<double>(plan[0].silenceBefore), 0.5 * RATE, tolerance);
    EXPECT_NEAR(static_cast<double>(plan[100].silenceBefore), 0.2 * RATE, tolerance);
    EXPECT_EQ(plan[100].silenceBefore % block, 0u);
    EXPECT_EQ(Interruptions(plan), 1u);
  }
}

TEST(SoundPlan, ACardWithAWrongClockStaysWithThePicture) {
  for (const uint32_t trueRate : {11000, 11023, 11027, 11100}) {
    const std::vector<CSoundPacket> packets = Packets(HALF_HOUR, trueRate);
    const auto plan = PlanSound(packets, RATE, 1);
    // Adds up what would be played at the nominal rate. At 11100 Hz, half an hour without
    // corrections would end 12 seconds late.
    double position = 0;
    for (size_t i = 0; i < packets.size(); ++i) {
      if (plan[i].isLeftOut) continue;
      position += static_cast<double>(plan[i].silenceBefore + PACKET) / RATE;
      ASSERT_NEAR(position, packets[i].time / 100.0, 0.16) << trueRate << " Hz, packet " << i;
    }
  }
}

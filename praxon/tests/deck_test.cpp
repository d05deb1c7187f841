// The input deck as the driver reads it, its defaults and checks, and the
// condition of the plot writers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "praxon_fixture.h"

namespace praxon {
namespace {

using fixture::Deck;

std::unique_ptr<Model> read_text(const std::string& text) {
  e2e::Scratch dir("praxon-deck");
  dir.put("deck", text);
  rio::Reader in((dir / "deck").string());
  auto m = std::make_unique<Model>();
  read_deck(*m, in);
  return m;
}

TEST(Deck, EveryValueInItsWord) {
  const std::string text =
      "title\n  Series 7, light air   \n"
      "speeds etc\n 1.5, 1.94, 1.2e-3\n 1025 12.5\n"
      "sl\n 2 3 4 0\nst\n 5 6 7 1\ncf\n 8 9 10 0\ndy\n 11 12 13 1\n"
      "out\n 14 15 16 17\nswitches\n 1 -2 3 -1 5\ninduced\n 18 19 0.75\n"
      "never read\n";
  auto m = read_text(text);
  EXPECT_EQ(m->title, "  Series 7, light air" + std::string(59, ' '));
  EXPECT_EQ(m->i(kTitleLength), 21);
  const std::vector<float> want = {1.5f, 1.94f, 1.2e-3f, 1025, 12.5f, 2,  3, 4,  0,  5,  6,  7,  1,  8,    9,
                                   10,   0,     0,       11,   12,    13, 1, 14, 15, 16, 17, 18, 19, 0.75f};
  for (int w = 1; w <= 29; ++w) EXPECT_EQ(m->s(w), want[w - 1]) << "comscl word " << w;
  const std::vector<int> ints = {100, 9, 1, -2, 3, -1, 5, 21};
  for (int w = 1; w <= 8; ++w) EXPECT_EQ(m->i(w), ints[w - 1]) << "comint word " << w;
}

TEST(Deck, TitleIsCutOrPaddedTo80) {
  Deck deck;
  deck.title = std::string(85, 'x');
  e2e::Scratch dir("praxon-deck");
  EXPECT_EQ(fixture::model_from(dir, deck)->title, std::string(80, 'x'));
  deck.title = "";
  auto m = fixture::model_from(dir, deck);
  EXPECT_EQ(m->title, std::string(80, ' '));
  EXPECT_EQ(m->i(kTitleLength), 0);
}

// The induced-drag values are read only for viscous option 2 or -2; else
// they are 1, 0, 1.  A first length or an efficiency below 1e-6 becomes 1;
// the second length is kept as read.
TEST(Deck, InducedDragValuesAndDefaults) {
  struct Case {
    int visc;
    std::array<float, 3> deck, want;
  };
  const std::vector<Case> cases = {
      {0, {5, 5, 5}, {1, 0, 1}},
      {1, {5, 5, 5}, {1, 0, 1}},
      {-1, {5, 5, 5}, {1, 0, 1}},
      {3, {5, 5, 5}, {1, 0, 1}},
      {2, {-3, -3, 0}, {1, -3, 1}},
      {-2, {2.5f, 0.5f, 0.9e-6f}, {2.5f, 0.5f, 1}},
      {2, {1.0e-6f, 4, 1.0e-6f}, {1.0e-6f, 4, 1.0e-6f}},
  };
  e2e::Scratch dir("praxon-deck");
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.visc);
    Deck deck;
    deck.visc = tc.visc;
    deck.induced = tc.deck;
    auto m = fixture::model_from(dir, deck);
    EXPECT_EQ(m->s(kIndLength1), tc.want[0]);
    EXPECT_EQ(m->s(kIndLength2), tc.want[1]);
    EXPECT_EQ(m->s(kIndEfficiency), tc.want[2]);
  }
}

// A deck that ends before a record the run needs, or holds a number that
// cannot be read, ends the run; with viscous option 0 it may end after the
// run switches.
TEST(Deck, ShortOrUnreadableDecks) {
  Deck deck;
  const std::string whole = deck.text();
  const size_t switches = whole.rfind("hydrostatics");
  EXPECT_NO_THROW(read_text(whole));
  EXPECT_THROW(read_text(whole.substr(0, switches)), rio::ReadError);          // no label of step 8
  EXPECT_THROW(read_text(whole.substr(0, whole.size() - 4)), rio::ReadError);  // switches cut short
  std::string bad = whole;
  bad.replace(bad.find(" 1 1 1 0"), 8, " 1 one 1 0");
  EXPECT_THROW(read_text(bad), rio::ReadError);
  deck.visc = -2;
  const std::string with_induced = deck.text();
  EXPECT_NO_THROW(read_text(with_induced));
  EXPECT_THROW(read_text(with_induced.substr(0, with_induced.rfind("induced"))), rio::ReadError);
}

// A scale ratio, density or viscosity not above 0 would scale every result
// to 0 or divide by 0: the run ends with a message naming the value.
TEST(Deck, ScaleDensityAndViscosityMustBePositive) {
  struct Case {
    float scale, density, viscosity;
    const char* message;  // nullptr: accepted
  };
  const std::vector<Case> cases = {
      {1, 1, 1, nullptr},
      {0.02f, 1025, 1.1e-3f, nullptr},
      {0, 1, 1, "the scale ratio of the input deck must be above 0, not 0"},
      {-25, 1, 1, "the scale ratio of the input deck must be above 0, not -25"},
      {1, 0, 1, "the density of the input deck must be above 0, not 0"},
      {1, -1025, 1, "the density of the input deck must be above 0, not -1025"},
      {1, 1, 0, "the viscosity of the input deck must be above 0, not 0"},
      {1, 1, -1e-3f, "the viscosity of the input deck must be above 0, not -0.001"},
  };
  e2e::Scratch dir("praxon-deck");
  for (const Case& tc : cases) {
    Deck deck;
    deck.scale = tc.scale;
    deck.density = tc.density;
    deck.viscosity = tc.viscosity;
    auto m = fixture::model_from(dir, deck);
    if (!tc.message) {
      EXPECT_NO_THROW(check_deck(*m));
      continue;
    }
    try {
      check_deck(*m);
      ADD_FAILURE() << "accepted: " << tc.message;
    } catch (const rio::ReadError& e) {
      EXPECT_EQ(rio::program() + ": " + tc.message, e.what());
    }
  }
}

// The plot and velocity-prediction tables need SREF 1 and the
// dimensional-output switch 0, each within 1e-6.
TEST(Deck, PlotTablesCondition) {
  struct Case {
    float sref, dim;
    bool wanted;
  };
  const std::vector<Case> cases = {
      {1, 0, true},  {1 + 5e-7f, 0, true}, {1 - 5e-7f, 1e-7f, true}, {1 + 1e-5f, 0, false}, {1, 1e-5f, false},
      {1, 1, false}, {2, 0, false},        {1, -1e-7f, true},
  };
  for (const Case& tc : cases) {
    auto m = std::make_unique<Model>();
    m->s(kSref) = tc.sref;
    m->s(kDimSwitch) = tc.dim;
    EXPECT_EQ(plot_tables_wanted(*m), tc.wanted) << tc.sref << " " << tc.dim;
  }
}

}  // namespace
}  // namespace praxon

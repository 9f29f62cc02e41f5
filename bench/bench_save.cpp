// One save of a realistic root record: serialise to JSON and write it durably to the store.
#include "engine/prefs_store.hpp"
#include "game/data/kest_save.hpp"

#include "bench_support.hpp"

#include <benchmark/benchmark.h>


namespace {
// A player far into the game: 180 Parking levels passed, every car, 10 favourites.
void FillLatePlayer(KestConfig& c) {
  // The lines after this write through PlayerData, CarData and the other section pointers with no
  // null check, so this call has to stay first.
  KestSave::Complete(c);
  c.IsFirst = c.IsSecond = c.IsThird = true;
  PlayerData& p = *c.PlayerData;
  p.FbId = "10223344556677889";
  p.UserName = "Player With A Long Display Name";
  p.Gold = 2345000;
  p.Key = 310;
  p.ParkingMaxLevel = 181;
  p.LicenseMaxLevel = 21;
  p.VodidMaxLevel = 21;
  DriverLicenseInformation lic;
  lic.Id = "PK-2026-000123";
  lic.DateCreated = "12/22/2026";
  lic.Username = "Player";
  lic.Signature = "P. Layer";
  lic.Gender = 1;
  lic.ExpireDate = "12/22/2036";
  p.DriverLicenseInfo = lic;
  for (int id = 0; id < 20; ++id) c.CarData->Cars->push_back(id);
  c.CarData->CarActive = 17;
  c.CarData->SensorActive = true;
  c.ItemData->ShieldAmount = 42;
  c.DailyGiftData->Index = 7;
  for (int d = 1; d <= 7; ++d) c.DailyGiftData->SavedList->push_back({d, true});
  for (int level = 1; level <= 180; ++level) c.LuckyBoxData->SavedList->push_back(level);
  // Gives 16 levels, 10 to 160. The bonus list below takes 5, 15 and so on to 155, also 16, so the
  // two lists have no level in common.
  for (int level = 10; level <= 160; level += 10) c.VideoRewardData->SurpriseSavedList->push_back(level);
  for (int level : {5, 10, 15}) c.VideoRewardData->SurpriseLicenseSavedList->push_back(level);
  for (int level = 5; level <= 155; level += 10) c.BonusData->SavedList->push_back(level);
  for (int i = 0; i < 10; ++i) c.FavoriteData->Owners->push_back({i * 17 + 3, "PARKING"});
}

// A store file on disk holding a late player's record in memory.
struct SaveBench : BenchStore {
  SaveBench() : BenchStore("bench_save_store") {
    // The record is shared by the whole process and FillLatePlayer appends to its lists. Without
    // this reset, a second fixture would double them and the benchmarks would work on a growing
    // record.
    KestSave::KestConfig = {};
    FillLatePlayer(KestSave::KestConfig);
  }
};

void BM_SaveKestConfig(benchmark::State& state) {
  SaveBench store;
  // Measured before the timed loop, so this extra export is not in the reported times.
  state.counters["json_bytes"] = static_cast<double>(JsonUtils::ExportDataString(KestSave::KestConfig).size());
  TimeEachCall(state, [&] {
    KestSave::KestConfig.PlayerData->Gold += 1;  // a real change each time
    KestSave::SaveKestConfig();
  });
}
// Manual time is needed because TimeEachCall hands over its own measured seconds. With 20000
// samples the 99th percentile is the sorted entry at index 19800.
BENCHMARK(BM_SaveKestConfig)->UseManualTime()->Iterations(20000)->Unit(benchmark::kMicrosecond);

void BM_SerialiseKestConfig(benchmark::State& state) {
  SaveBench store;
  for (auto _ : state) benchmark::DoNotOptimize(JsonUtils::ExportDataString(KestSave::KestConfig));
}
BENCHMARK(BM_SerialiseKestConfig)->Unit(benchmark::kMicrosecond);

void BM_LoadKestConfig(benchmark::State& state) {
  SaveBench store;
  // The fixture only fills the record in memory and its store starts empty, so one save must come
  // first to give the loads something to read.
  KestSave::SaveKestConfig();
  for (auto _ : state) KestSave::LoadKestConfig();
}
BENCHMARK(BM_LoadKestConfig)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();

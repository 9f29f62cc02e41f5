parkora_tests(engine_tests engine parkora_engine)
parkora_tests(physics_tests physics parkora_physics)
parkora_tests(audio_tests audio parkora_audio)
parkora_tests(sdk_tests sdk parkora_sdk)
parkora_tests(game_tests game parkora_app)
parkora_tests(autopilot_tests autopilot parkora_app)
# Mesa's GL driver keeps allocations until exit that LeakSanitizer would report as ours.
set(PARKORA_TEST_ENV "ASAN_OPTIONS=detect_leaks=0")
parkora_tests(render_tests render parkora_app)
set(PARKORA_TEST_ENV "")

# The autopilot plays every shipped Parking level, in chunks that ctest -j runs side by side.
foreach(first RANGE 1 180 18)
  math(EXPR last "${first} + 17")
  add_test(NAME autoplay_parking_${first}_${last} COMMAND parkora --headless --autoplay parking:${first}-${last})
  set_tests_properties(autoplay_parking_${first}_${last} PROPERTIES LABELS autoplay TIMEOUT 900)
endforeach()
# The kill test starts the game itself.
target_compile_definitions(game_tests PRIVATE PARKORA_BIN="$<TARGET_FILE:parkora>")
add_dependencies(game_tests parkora)

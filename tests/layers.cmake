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

# The autopilot passes every shipped License course with 100 points, four courses a test.
file(GLOB PARKORA_LICENSE_COURSES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/levels/license/level_*.json)
list(LENGTH PARKORA_LICENSE_COURSES license_courses)
if(license_courses GREATER 0)
  foreach(first RANGE 1 ${license_courses} 4)
    math(EXPR last "${first} + 3")
    if(last GREATER license_courses)
      set(last ${license_courses})
    endif()
    add_test(NAME autoplay_license_${first}_${last} COMMAND parkora --headless --autoplay license:${first}-${last})
    set_tests_properties(autoplay_license_${first}_${last} PROPERTIES LABELS autoplay TIMEOUT 900)
  endforeach()
endif()
# The autopilot drives every fare the city ships, five fares one after the other in a city run;
# each run after the first starts at the taxi rank, as a player who picks its first fare does.
foreach(range 1-5 6-10 11-15 16-20)
  string(REPLACE "-" "_" name ${range})
  add_test(NAME autoplay_vodid_${name} COMMAND parkora --headless --autoplay vodid:${range})
  set_tests_properties(autoplay_vodid_${name} PROPERTIES LABELS autoplay TIMEOUT 900)
endforeach()
# The autopilot collects every box of every shipped Bonus layout, four layouts a test.
foreach(first RANGE 0 15 4)
  math(EXPR last "${first} + 3")
  add_test(NAME autoplay_bonus_${first}_${last} COMMAND parkora --headless --autoplay bonus:${first}-${last})
  set_tests_properties(autoplay_bonus_${first}_${last} PROPERTIES LABELS autoplay TIMEOUT 900)
endforeach()
parkora_tests(server_tests server parkora_server_lib parkora_sdk)
target_link_libraries(game_tests PRIVATE parkora_server_lib)
# The kill test starts the game itself.
target_compile_definitions(game_tests PRIVATE PARKORA_BIN="$<TARGET_FILE:parkora>")
add_dependencies(game_tests parkora)
# Test programs that share one process: a fixture puts back the process-wide registrations it set
# aside, so a game booted by an earlier test and a fixture's own scenes do not see each other's parts.
add_test(NAME one_process_parking_license COMMAND game_tests --gtest_filter=Parking*:License*)
add_test(NAME one_process_render COMMAND render_tests)
set_tests_properties(one_process_parking_license one_process_render PROPERTIES LABELS one_process TIMEOUT 300)

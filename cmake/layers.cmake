# The layers of src/, lowest first; each links only to layers below it.
parkora_layer(parkora_engine engine nlohmann_json::nlohmann_json glm::glm PkgConfig::SQLITE Threads::Threads)
# Recast and Detour (librecast-dev) build and search the navigation meshes.
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
parkora_layer(parkora_physics physics parkora_engine PkgConfig::BULLET ${RECAST_LIBRARY} ${DETOUR_LIBRARY})
target_include_directories(parkora_physics PRIVATE ${RECAST_INCLUDE_DIR})
parkora_layer(parkora_audio audio parkora_engine PkgConfig::SDL2 PkgConfig::SDL2_MIXER)
# libcurl is opened on the first HTTP request (sdk/curl_library.cpp), not linked: the game starts
# without loading it and the libraries it pulls in; only its headers are used here.
parkora_layer(parkora_sdk sdk parkora_engine ${CMAKE_DL_LIBS})
target_include_directories(parkora_sdk PUBLIC $<TARGET_PROPERTY:PkgConfig::CURL,INTERFACE_INCLUDE_DIRECTORIES>)
# The renderer reads only the engine's scene and UI tree; game code uses its camera controller.
parkora_layer(parkora_render render parkora_engine PkgConfig::SDL2 PkgConfig::EPOXY imgui stb)
target_include_directories(parkora_render PUBLIC ${IMGUI_INCLUDE_DIR})
parkora_layer(parkora_game game parkora_engine parkora_physics parkora_audio parkora_sdk parkora_render)
parkora_layer(parkora_autopilot autopilot parkora_game)

add_executable(parkora ${CMAKE_SOURCE_DIR}/src/app/main.cpp)
file(GLOB app_srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/app/*.cpp)
list(REMOVE_ITEM app_srcs ${CMAKE_SOURCE_DIR}/src/app/main.cpp)
add_library(parkora_app STATIC ${app_srcs})
target_include_directories(parkora_app PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_compile_options(parkora_app PRIVATE ${PARKORA_WARNINGS})
target_precompile_headers(parkora_app PRIVATE ${PARKORA_PCH})
target_link_libraries(parkora_app PUBLIC parkora_game parkora_autopilot parkora_render)
target_compile_definitions(parkora_app PRIVATE PARKORA_VERSION="${PROJECT_VERSION}" PARKORA_CONTENT_DIR="${CMAKE_SOURCE_DIR}/content")
target_compile_options(parkora PRIVATE ${PARKORA_WARNINGS})
target_link_libraries(parkora PRIVATE parkora_app)

# The leaderboard and identity server: a program of its own beside the game.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
pkg_check_modules(PQ REQUIRED IMPORTED_TARGET libpq)
find_package(OpenSSL REQUIRED)
file(GLOB server_srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/server/*.cpp)
list(REMOVE_ITEM server_srcs ${CMAKE_SOURCE_DIR}/src/server/server_main.cpp)
add_library(parkora_server_lib STATIC ${server_srcs})
target_include_directories(parkora_server_lib PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_compile_options(parkora_server_lib PRIVATE ${PARKORA_WARNINGS})
target_precompile_headers(parkora_server_lib PRIVATE ${PARKORA_PCH})
target_link_libraries(parkora_server_lib PUBLIC nlohmann_json::nlohmann_json PkgConfig::HTTPLIB PkgConfig::SQLITE
                      PkgConfig::PQ OpenSSL::Crypto stb Threads::Threads)
add_executable(parkora-server ${CMAKE_SOURCE_DIR}/src/server/server_main.cpp)
target_compile_options(parkora-server PRIVATE ${PARKORA_WARNINGS})
target_link_libraries(parkora-server PRIVATE parkora_server_lib)

# The packaged "countries" resource, made from the iso-codes list at build time (not committed).
set(PARKORA_ISO_3166 /usr/share/iso-codes/json/iso_3166-1.json)
set(PARKORA_COUNTRIES ${CMAKE_SOURCE_DIR}/content/resources/countries.json)
add_custom_command(OUTPUT ${PARKORA_COUNTRIES}
  COMMAND ${CMAKE_COMMAND} -DISO=${PARKORA_ISO_3166} -DOUT=${PARKORA_COUNTRIES} -P ${CMAKE_SOURCE_DIR}/cmake/countries.cmake
  DEPENDS ${PARKORA_ISO_3166} ${CMAKE_SOURCE_DIR}/cmake/countries.cmake
  COMMENT "Writing the countries resource from iso-codes")
add_custom_target(parkora_countries ALL DEPENDS ${PARKORA_COUNTRIES})
add_dependencies(parkora_app parkora_countries)

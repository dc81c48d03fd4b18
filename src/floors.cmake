# The game is a house of floors, each a library that links only the floors below it and
# sees only their headers: every floor's headers are reached through a folder of its own
# that holds nothing else, so an include that runs up the house does not compile.
#
#   core      what every floor shares, on the standard library alone
#   platform  the thin layer over SDL2                                (core, SDL2)
#   audio     the sound manager and the synthesis of effects        (platform, SDL2)
#   effects   particles, camera, beat, texts, stars, backdrops      (platform)
#   entities  the ship, enemies, bullets, missiles, power-ups, boss (effects)
#   play      the Run, the Stage and the context the shell lends    (entities)
#   screens   the screens outside play                              (play)
#   shell     the Game: devices, loop, present, the flow table; it  (screens, audio)
#             owns the sound manager and lends it as the sound and music players
#
# add_game(<suffix>) builds the whole house once more under other names: the sanitized test
# build plays its robot on a copy built at -O2.

set(ASTRAVEX_FLOORS core platform audio effects entities play screens shell)
set(CORE_SOURCES core/assets.cpp core/music_cues.cpp)
set(PLATFORM_SOURCES
  platform/blit.cpp platform/clock.cpp platform/console.cpp platform/display.cpp platform/display_web.cpp platform/draw.cpp platform/draw_lines.cpp
  platform/events.cpp platform/font.cpp platform/gamepad.cpp platform/log.cpp platform/mask.cpp
  platform/pen.cpp platform/random.cpp platform/screen_scaler.cpp platform/shade.cpp platform/step_schedule.cpp platform/surface.cpp
  platform/system.cpp platform/timers.cpp
  platform/transform.cpp platform/window_manager.cpp)
set(AUDIO_SOURCES
  audio/effect_synthesis.cpp audio/sample_conversion.cpp audio/sound_log.cpp audio/sound_manager.cpp)
set(EFFECTS_SOURCES
  effects/advanced_particle.cpp effects/backdrops.cpp effects/background_3d_object.cpp effects/beat.cpp
  effects/beat_ring.cpp effects/camera_fx.cpp effects/celebration_text.cpp effects/collision_combo_text.cpp
  effects/cosmic_backdrop.cpp effects/demo_star.cpp effects/explosion_effect.cpp effects/futuristic_backdrop.cpp
  effects/nightmare_backdrop.cpp effects/particle.cpp effects/sky.cpp effects/spectral_star.cpp effects/star.cpp
  effects/trail_effect.cpp effects/tron_backdrop.cpp)
set(ENTITIES_SOURCES
  entities/boss/boss.cpp entities/boss/boss_attacks.cpp entities/boss/boss_bullet.cpp entities/boss/boss_draw.cpp
  entities/boss/boss_particle.cpp entities/bullet.cpp entities/enemy.cpp entities/enemy_cosmic.cpp
  entities/enemy_draw.cpp entities/enemy_nightmare.cpp entities/enemy_solids.cpp entities/enemy_tron.cpp
  entities/missile.cpp entities/player.cpp entities/player_draw.cpp entities/power_up.cpp entities/ship_designs.cpp)
set(PLAY_SOURCES
  play/boss_battle.cpp play/collisions.cpp play/controls.cpp play/death.cpp play/frame_update.cpp play/hud.cpp
  play/rhythm.cpp play/run.cpp play/run_keys.cpp play/run_rules.cpp play/session.cpp play/shop_entries.cpp
  play/stage_resets.cpp)
set(SCREENS_SOURCES
  screens/continue_game_over.cpp screens/credits.cpp screens/credits_roll.cpp screens/ghost_text.cpp
  screens/intro.cpp screens/screen_text.cpp screens/screens.cpp screens/session.cpp screens/shop.cpp
  screens/stage_screens.cpp)
set(SHELL_SOURCES
  shell/display_mode.cpp shell/flow.cpp shell/game.cpp shell/loop.cpp shell/web_loop.cpp)

# The folder through which a floor's headers are seen: it holds one link, named after the
# floor, to the floor's own sources.
function(floor_headers floor out)
  set(root ${CMAKE_BINARY_DIR}/floors/${floor})
  if(NOT EXISTS ${root}/${floor})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/${floor} ${root}/${floor} SYMBOLIC)
  endif()
  set(${out} ${root} PARENT_SCOPE)
endfunction()

function(add_floor suffix floor)
  cmake_parse_arguments(PARSE_ARGV 2 FLOOR "" "" "BELOW;LIBRARIES")
  string(TOUPPER ${floor} upper)
  list(TRANSFORM ${upper}_SOURCES PREPEND ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/ OUTPUT_VARIABLE sources)
  list(TRANSFORM FLOOR_BELOW PREPEND astravex_)
  list(TRANSFORM FLOOR_BELOW APPEND "${suffix}")
  floor_headers(${floor} headers)
  add_library(astravex_${floor}${suffix} STATIC ${sources})
  target_include_directories(astravex_${floor}${suffix} PUBLIC ${headers})
  # Outside libraries are the floor's own business: the floors above see only its headers.
  target_link_libraries(astravex_${floor}${suffix} PUBLIC ${FLOOR_BELOW} PRIVATE ${FLOOR_LIBRARIES})
endfunction()

function(add_game suffix)
  add_floor("${suffix}" core)
  add_floor("${suffix}" platform BELOW core LIBRARIES PkgConfig::SDL2)
  add_floor("${suffix}" audio BELOW platform LIBRARIES PkgConfig::SDL2)
  add_floor("${suffix}" effects BELOW platform)
  add_floor("${suffix}" entities BELOW effects)
  add_floor("${suffix}" play BELOW entities)
  add_floor("${suffix}" screens BELOW play)
  add_floor("${suffix}" shell BELOW screens audio)
endfunction()

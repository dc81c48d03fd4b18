#pragma once
#include <gtest/gtest.h>

#include <string_view>

#include "entities/enemy.hpp"

namespace astravex::testing {

// Tests name enemy kinds as the galleries label them, which reads better in their tables.
inline EnemyKind enemy_kind_named(std::string_view name) {
    for (int i = 0; i < ENEMY_KIND_COUNT; ++i)
        if (enemy_kind_name(static_cast<EnemyKind>(i)) == name) return static_cast<EnemyKind>(i);
    ADD_FAILURE() << "no enemy kind is named " << name;
    return EnemyKind::Basic;
}

}  // namespace astravex::testing

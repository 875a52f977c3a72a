#pragma once
// The keys the engine knows. On the phone, Escape is the device's back key.

namespace engine {

enum class KeyCode {
    None,
    Return,
    KeypadEnter,
    Escape,
    Backspace,
    Delete,
    Tab,
    Space,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    Home,
    End,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    // clang-format off
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    // clang-format on
    Count,  // number of key codes; not a key
};

}  // namespace engine

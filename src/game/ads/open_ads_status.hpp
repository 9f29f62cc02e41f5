#pragma once

/// What an app-open ad reports to its listeners.
enum class OpenAdsStatus { Show = 0, Close = 1, Failed = 2, Loaded = 3 };

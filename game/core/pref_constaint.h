// The saved-progress keys, one named constant per key. Composed keys are the prefix
// followed by the decimal index with nothing between ("pictureunlock" + "10").
#pragma once

#include <string>
#include <string_view>

namespace PrefConstaint {

// Currencies and counters.
inline constexpr std::string_view Total_Coins = "Coins";
inline constexpr std::string_view Rp = "rp";
inline constexpr std::string_view Level = "level";
inline constexpr std::string_view Petrol_Quantity = "petrol";
inline constexpr std::string_view Shop_stock = "shopstock";
inline constexpr std::string_view Current_Shop_Stock = "currentstock";
inline constexpr std::string_view Trash = "Trash";
inline constexpr std::string_view VendineMachine = "VendingMachine";  // + machine number

// Task chain and one-way flags.
inline constexpr std::string_view First_Animation_Done = "FirstAnimation";
inline constexpr std::string_view Basket_Order = "BasketOrder";
inline constexpr std::string_view First_Task_Done = "FirstTask";
inline constexpr std::string_view BarCodeScanner_Order = "BarCodeOrder";
inline constexpr std::string_view Second_Task_Done = "SecondTask";
inline constexpr std::string_view third_Task_Done = "thirdTask";
inline constexpr std::string_view All_task_done = "AllTask";
inline constexpr std::string_view FirstTimePole = "firsttimepole";
inline constexpr std::string_view FirstTimeCar = "FirstTimeCar";
inline constexpr std::string_view FirstTimeVendineMachine = "FirstTimeVendingMachine";
inline constexpr std::string_view WaterModeUnlock = "WaterModeUnlock";
inline constexpr std::string_view VendineMachineUnlock = "VendingMachineUnlock";  // + index
inline constexpr std::string_view Picture_Unlock = "pictureunlock";             // + picture
inline constexpr std::string_view Paint_Unlock = "PAINT";                       // + pack

// Switches, selections and settings.
inline constexpr std::string_view PoleHandle = "Handle";
inline constexpr std::string_view Paint_video_watch = "paintwatc";  // + pack
inline constexpr std::string_view Paint_Selected = "Paintselected";
inline constexpr std::string_view WEATHER_VIDEO_UNLOCK = "weathervideounlock";
inline constexpr std::string_view WeatherSelect = "WeatherSelect";
inline constexpr std::string_view QualitySelected = "QualitySelet";
inline constexpr std::string_view SliderValue = "SliderValue";
inline constexpr std::string_view NEXT_SCENE_NAME = "NextSceneName";
inline constexpr std::string_view DailyReward = "DailyReward";

// A composed key: prefix immediately followed by the decimal index.
inline std::string Key(std::string_view prefix, int index) {
  return std::string(prefix) + std::to_string(index);
}

}  // namespace PrefConstaint

// Keys used by their literal only.
namespace PrefLiteral {
inline constexpr std::string_view FirstTimeCoin = "FirstTimeCoin";
inline constexpr std::string_view SavedColor = "SavedColor";
}  // namespace PrefLiteral

// What the shop page, the offer cards, the packs and the item store look up by hand in their templates.
#include "game/RequiredPaths.h"

namespace {
// This is an asset key and belongs in a row's first field. The paths paired with it start below
// the template's root, without a leading slash.
constexpr const char* kPage = "prefabs/ui/Payment/PaymentPopup.json";
// The offer cards have a template of their own, where DailySpecialsCard sits under BG and not
// under the scroll content, so kContent does not apply to its rows.
constexpr const char* kCards = "prefabs/ui/Payment/PaymentCardPopup.json";
// Rows with this key name scene objects, so their paths begin with a slash and the root's name,
// "/Canvas/...", unlike the two templates above.
constexpr const char* kMenu = "scenes/Menu.json";
// The prefix ends in a slash, so what is added to it must not begin with one: "DiamondList/List"
// gives "BGImage/Scroll View/Viewport/Content/DiamondList/List". It is a plain character pointer,
// which is why the rows wrap it in std::string before using +; two pointers cannot be added.
constexpr const char* kContent = "BGImage/Scroll View/Viewport/Content/";
} // namespace

// The space and the brackets in "Item (5)" are part of the object's name, so "Item", "Item (2)"
// and "Item (5)" are three different objects, and the packs' "Item5" follows another pattern. An
// empty component asks just for the object, as for Darken, Red and Dark. The joined strings are
// built while the static bool is initialised, then copied into the shared list, so no row depends
// on a temporary afterwards.
KM_REQUIRED_PATHS(shop,
                  {
                      {kPage, "BGImage/Scroll View", "ScrollViewNevigation"},
                      {kPage, std::string(kContent) + "TicketList/List/Item", "Button"},
                      {kPage, std::string(kContent) + "TicketList/List/Item (5)/Cost/Num", "Text"},
                      {kPage, std::string(kContent) + "TicketList/List/Item (5)/Progress/Task", "Text"},
                      {kPage, std::string(kContent) + "TicketList/List/Item (5)/Progress/Num", "Text"},
                      {kPage, std::string(kContent) + "TicketList/List/Item (5)/State", "Text"},
                      {kPage, std::string(kContent) + "TicketList/List/Item (5)/Num", "Text"},
                      {kPage, std::string(kContent) + "TicketList/List/Item (5)/Darken", ""},
                      {kPage, std::string(kContent) + "TicketList/List/Item (5)/Red", ""},
                      {kPage, std::string(kContent) + "TicketList/List/Item (2)/RedDot", "RedDot"},
                      {kPage, std::string(kContent) + "DiamondList/List", ""},
                      {kPage, std::string(kContent) + "GiftPackCard/Bg/Btn", "Button"},
                      {kPage, std::string(kContent) + "GiftPackCard/Bg/Darken", ""},
                      {kPage, std::string(kContent) + "GiftPackCard/Bg/ItemList/Item5/BG/Image", "Image"},
                      {kPage, std::string(kContent) + "GiftPackCard/Bg/ItemList/Item5/Num", "Text"},
                      {kPage, std::string(kContent) + "GiftPackCard/Bg/ItemList/Item5/Button", "Button"},
                      {kPage, std::string(kContent) + "RemoveAdsCard/Bg", "Button"},
                      {kPage, std::string(kContent) + "RemoveAdsCard/Bg/ItemList/Item2/Button", "Button"},
                      {kPage, std::string(kContent) + "RemoveAdsCard/Bg/ItemList/Item1/Image", "Image"},
                      {kPage, std::string(kContent) + "DailySpecialsCard/Bg", "Button"},
                      {kPage, std::string(kContent) + "DailySpecialsCard/Bg/Times", "Text"},
                      {kPage, std::string(kContent) + "DailySpecialsCard/Bg/ItemList/Item1/Num", "Text"},
                      {kPage, std::string(kContent) + "DailyGiftPacks/DailyPack/BuyButton/AD", ""},
                      {kPage, std::string(kContent) + "DailyGiftPacks/DailyPack/BuyButton/Text", ""},
                      {kPage, std::string(kContent) + "DailyGiftPacks/DailyPack/BG/ItemList/Item1/Num", "Text"},
                      {kPage, std::string(kContent) + "DailyGiftPacks/Pack1/BG/ItemList/Item2/Button", "Button"},
                      {kPage, std::string(kContent) + "DailyGiftPacks/Pack1/BG/Dark", ""},
                      {kPage, std::string(kContent) + "DailyGiftPacks/Pack3/BuyButton/Dark", ""},
                      {kCards, "BG/CloseBtn", "Button"},
                      {kCards, "BG/DailySpecialsCard/Bg/Times", "Text"},
                      {kMenu, "/Canvas/MainUI/DiamondShopPopup", "DiamondShopPopupMono"},
                      {kMenu, "/Canvas/MainUI/DiamondShopPopup/Templates/DiamondShopItem/BG/IconBG/Icon", "Image"},
                      {kMenu, "/Canvas/MainUI/DiamondShopPopup/Templates/DiamondShopItem/BG/IconBG/NumText", "Text"},
                      {kMenu, "/Canvas/MainUI/DiamondShopPopup/Templates/DiamondShopItem/BG/Text", "Text"},
                      {kMenu, "/Canvas/MainUI/DiamondShopPopup/Templates/DiamondShopItem/BG/Button", "Button"},
                      {kMenu, "/Canvas/MainUI/DiamondShopPopup/Templates/DiamondShopItem/BG/Button/Text", "Text"},
                  });

// The game's shared constants: collision profiles, actor tags, the montage section, string-table
// ids, placeholder texts and colours. Game code uses these names instead of literals.
//
// Each constant has internal linkage: every source file that includes this header holds its own
// copy, made during static initialisation, and nothing writes them afterwards.
#pragma once

#include "Ashenwarden/Core/QVHitRecords.h"
#include "Ashenwarden/Core/BattleEnums.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Text/Text.h"

// ---- Digits and time -----------------------------------------------------------------------------
static const FString DigitChars = TEXT("0123456789");
// All five parts are zero, so this is the empty duration to compare with or start a sum from.
static const FTimespan ZeroTimespan = FTimespan(0, 0, 0, 0, 0);
// Holds the same text as DigitChars but is a separate string, so a change to one does not reach
// the other.
static const FString DigitChars2 = TEXT("0123456789");

// ---- Collision profile names ---------------------------------------------------------------------
static const FName CollisionProfile_NoCollision = FName(TEXT("NoCollision"));
// These names are plain data to the compiler: a profile renamed in the project's collision
// settings must be renamed here by hand, and a mismatch only shows at run time.
static const FName CollisionProfile_Pawn = FName(TEXT("Pawn"));
static const FName CollisionProfile_PlayerPawn = FName(TEXT("PlayerPawn"));
static const FName CollisionProfile_Projectile = FName(TEXT("Projectile"));
static const FName CollisionProfile_DropItem = FName(TEXT("DropItem"));
static const FName CollisionProfile_Pet = FName(TEXT("Pet"));
// Compares equal to CollisionProfile_DropItem, because an FName is compared by its text and not by
// the constant it came from.
static const FName CollisionProfile_DropItem2 = FName(TEXT("DropItem"));
static const FName CollisionProfile_ShadowPlayer = FName(TEXT("ShadowPlayer"));

// ---- Montage section and actor tags ----------------------------------------------------------------
static const FName MontageSection_Default = FName("Default");
// The player's tag differs from the player's collision profile, which is "PlayerPawn", so the one
// cannot stand in for the other.
static const FName ActorTag_Player = FName(TEXT("Player"));
// Pet and DropItem are spelled the same as tag and as collision profile. They are still separate
// settings: renaming a profile must leave the tag alone.
static const FName ActorTag_Pet = FName(TEXT("Pet"));
static const FName ActorTag_DropItem = FName(TEXT("DropItem"));

// ---- String-table ids (the tables' asset paths) ------------------------------------------------------
static const FName StringTable_NoticeTemplates = FName(TEXT("/Game/StringTables/NoticeTemplates.NoticeTemplates"));
// Each id is the package path, a full stop and the object name inside the package, here
// ErrorMsgStrings twice. Moving an asset changes the first part; renaming it changes both.
static const FName StringTable_ErrorMsg = FName(TEXT("/Game/StringTables/ErrorMsgStrings.ErrorMsgStrings"));
static const FName StringTable_NetError = FName(TEXT("/Game/StringTables/NetErrorStrings.NetErrorStrings"));
static const FName StringTable_Mail = FName(TEXT("/Game/StringTables/MailStrings.MailStrings"));
static const FName StringTable_Menu = FName(TEXT("/Game/StringTables/MenuStrings.MenuStrings"));
static const FName StringTable_Long = FName(TEXT("/Game/StringTables/LongStrings.LongStrings"));
static const FName StringTable_Short = FName(TEXT("/Game/StringTables/ShortStrings.ShortStrings"));
static const FName StringTable_Shop = FName(TEXT("/Game/StringTables/ShopStrings.ShopStrings"));
static const FName StringTable_Stat = FName(TEXT("/Game/StringTables/StatStrings.StatStrings"));
static const FName StringTable_MessageBox = FName(TEXT("/Game/StringTables/MessageBoxStrings.MessageBoxStrings"));
static const FName StringTable_Unit = FName(TEXT("/Game/StringTables/UnitStrings.UnitStrings"));
// The one table here that lives in StringTables_NoLocal instead of StringTables, so a path built
// from the common folder would miss it.
static const FName StringTable_Format = FName(TEXT("/Game/StringTables_NoLocal/FormatStrings.FormatStrings"));
static const FName StringTable_ItemName = FName(TEXT("/Game/StringTables/ItemNameStrings.ItemNameStrings"));
static const FName StringTable_ItemDesc = FName(TEXT("/Game/StringTables/ItemDescStrings.ItemDescStrings"));
static const FName StringTable_CharacterName = FName(TEXT("/Game/StringTables/CharacterNameStrings.CharacterNameStrings"));
static const FName StringTable_Explanation = FName(TEXT("/Game/StringTables/ExplanationStrings.ExplanationStrings"));
static const FName StringTable_SpeechBubble = FName(TEXT("/Game/StringTables/SpeechBubbleStrings.SpeechBubbleStrings"));
static const FName StringTable_SkillDesc = FName(TEXT("/Game/StringTables/SkillDescStrings.SkillDescStrings"));
static const FName StringTable_SkillAwakenDesc = FName(TEXT("/Game/StringTables/SkillAwakenDescStrings.SkillAwakenDescStrings"));
static const FName StringTable_ProductName = FName(TEXT("/Game/StringTables/ProductNameStrings.ProductNameStrings"));
static const FName StringTable_ProductExp1 = FName(TEXT("/Game/StringTables/ProductExp1Strings.ProductExp1Strings"));
static const FName StringTable_ProductExp2 = FName(TEXT("/Game/StringTables/ProductExp2Strings.ProductExp2Strings"));
static const FName StringTable_ArtifactExp = FName(TEXT("/Game/StringTables/ArtifactExpStrings.ArtifactExpStrings"));
static const FName StringTable_ShopInfo = FName(TEXT("/Game/StringTables/ShopInfoStrings.ShopInfoStrings"));
// The asset is called EnhanceString, without the final s that the neighbouring tables have; the id
// has to follow the asset's spelling.
static const FName StringTable_Enhance = FName(TEXT("/Game/StringTables/EnhanceString.EnhanceString"));
static const FName StringTable_SkillName = FName(TEXT("/Game/StringTables/SkillNameStrings.SkillNameStrings"));
static const FName StringTable_GuideQuestTextExp1 = FName(TEXT("/Game/StringTables/GuideQuestTextExp1Strings.GuideQuestTextExp1Strings"));
static const FName StringTable_GuideQuestTextExp2 = FName(TEXT("/Game/StringTables/GuideQuestTextExp2Strings.GuideQuestTextExp2Strings"));
static const FName StringTable_Assignments = FName(TEXT("/Game/StringTables/AssignmentsStrings.AssignmentsStrings"));
static const FName StringTable_Event = FName(TEXT("/Game/StringTables/EventStrings.EventStrings"));

// ---- Placeholder texts (not localised: they come from FText::FromString) -------------------------------
static const FText Text_None = FText::FromString(TEXT("None"));
static const FText Text_NoName = FText::FromString(TEXT("NoName"));
// A second text with the same content as Text_NoName; editing one leaves the other as it was.
static const FText Text_NoName2 = FText::FromString(TEXT("NoName"));
// The plain-string counterpart of Text_None, for code that works with FString rather than FText.
static const FString String_None = TEXT("None");
// "None", "null" and "nullptr" are three different texts, so a test against one does not catch the
// others.
static const FString String_Null = TEXT("null");
static const FString String_Nullptr = TEXT("nullptr");
static const FString String_NoName = TEXT("NoName");

// ---- Records ---------------------------------------------------------------------------------------------
// Every field at its declared default (no crowd control, no causer): applying it clears the effect.
static const FMesmerizedInfo DefaultMesmerizedInfo = FMesmerizedInfo();
// Gives code that must hand out a reference to a list something empty that outlives the call. Each
// source file has its own copy, so test for emptiness by the element count, never by address.
static const TArray<EPassiveSkill> EmptyPassiveSkills;

// ---- Colours ---------------------------------------------------------------------------------------------
static const FString HexColor_00B2FF = TEXT("#00B2FFFF");
// The digits are red, green, blue and then alpha, and the constant's name leaves out the alpha:
// 5F, FF, 9A is 95, 255, 154, and the last FF makes it opaque.
static const FString HexColor_5FFF9A = TEXT("#5FFF9AFF");
static const FString HexColor_FF0000 = TEXT("#FF0000FF");
// Shows why the order matters: with alpha last this is opaque blue, while read with alpha first it
// would be a fully transparent cyan.
static const FString HexColor_0000FF = TEXT("#0000FFFF");
static const FString HexColor_FFC900 = TEXT("#FFC900FF");
static const FString HexColor_FF00FF = TEXT("#FF00FFFF");
static const FString HexColor_C36100 = TEXT("#C36100FF");

// Rich-text colour attributes: the word color, '=', and the colour in double quotes. The green is
// "#60FF9AFF" here, unlike the hex list above.
static const FString RichTextColor_Black = TEXT("color=\"#000000FF\"");
// Only the attribute, with its quotes as part of the string. Code that builds a rich-text tag has
// to add the tag's name, its brackets and the space before the attribute.
static const FString RichTextColor_White = TEXT("color=\"#FFFFFFFF\"");
static const FString RichTextColor_00B2FF = TEXT("color=\"#00B2FFFF\"");
static const FString RichTextColor_Red = TEXT("color=\"#FF0000FF\"");
// The red part is 60, or 96, against 5F, or 95, in HexColor_5FFF9A, so a comparison of the two
// colours fails although they look alike.
static const FString RichTextColor_60FF9A = TEXT("color=\"#60FF9AFF\"");
static const FString RichTextColor_Blue = TEXT("color=\"#0000FFFF\"");
// This colour and the two after it repeat values of the hex list as separate literals, so a change
// of shade has to be made in both places.
static const FString RichTextColor_FFC900 = TEXT("color=\"#FFC900FF\"");
static const FString RichTextColor_FF00FF = TEXT("color=\"#FF00FFFF\"");
static const FString RichTextColor_C36100 = TEXT("color=\"#C36100FF\"");

/*
 * Opens the added-ability screen on the set named by the single argument, or prints the help when
 * the argument is missing, unknown or not alone. The screen is made first and given its type
 * second, and its state is printed last, so the line describes the chosen set.
 */
#include "Ashenwarden/Dev/UI/AddAbilityDev.h"

#include "Ashenwarden/UI/AddAbility/WL_AddAbility.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/UITypes.h"

const TCHAR* const AwAddAbilityDev::AddAbilityHelp =
	TEXT("qv.Dev.AddAbility <skill|advancement>: opens the added-ability screen on that set at layer 5, as its buttons do, and prints "
		 "its set, group, roll cost and the dice held");

void AwAddAbilityDev::AddAbilityCommand(const TArray<FString>& Args, UWorld* World, const TFunction<void(const FString&)>& Print)
{
	const bool bSkill = Args.Num() == 1 && Args[0].Equals(TEXT("skill"), ESearchCase::IgnoreCase);
	const bool bAdvancement = Args.Num() == 1 && Args[0].Equals(TEXT("advancement"), ESearchCase::IgnoreCase);
	if (!bSkill && !bAdvancement)
	{
		Print(AddAbilityHelp);
		return;
	}
	UWL_AddAbility* Screen = Cast<UWL_AddAbility>(UUICommonDef::MakeUserWidget(World, UWL_AddAbility::GetResourcePath(), UILayer::Default));
	// Also covers a widget that was made but is of another class, since the cast then gives null.
	if (!Screen)
	{
		Print(TEXT("the added-ability screen could not be made"));
		return;
	}
	Screen->SetAddAbilityType(bSkill ? EAddAbilityType::Skill : EAddAbilityType::Advancement);
	Print(FString::Printf(TEXT("opened: %s"), *Screen->DescribeForDump()));
}

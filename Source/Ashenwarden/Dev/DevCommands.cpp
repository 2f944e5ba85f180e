/*
 * Ties console command names to the handlers that do the work, and turns what those handlers
 * report into lines on standard output. A typical entry is a static object made of a name, a help
 * text and a delegate; when the command is typed, the delegate passes on the arguments, in some
 * entries the console's world as well, and a callback that prints each reported line behind a
 * short prefix. Entries bound with CreateStatic pass no callback, so output is up to their
 * handlers. Two commands have their whole body here, and a row of plain calls brings in further
 * groups from elsewhere in the layer.
 */
#include "Ashenwarden/Dev/DevCommands.h"

#include <cstdio>

#include "Ashenwarden/Character/QVCharacterMovementComponent.h"
#include "Ashenwarden/Core/QVBattleStageServices.h"
#include "Ashenwarden/Core/QVConvertUtil.h"
#include "Ashenwarden/Dev/AI/BTNodesDemo.h"
#include "Ashenwarden/Dev/AI/QVAutoPlayDemo.h"
#include "Ashenwarden/Dev/Battle/BattleGameModeDemo.h"
#include "Ashenwarden/Dev/UI/AddAbilityDev.h"
#include "Ashenwarden/Dev/UI/BattleMenuDev.h"
#include "Ashenwarden/Dev/Battle/CombatCoreDemo.h"
#include "Ashenwarden/Dev/Battle/CompanionsDemo.h"
#include "Ashenwarden/Dev/Battle/ContentModesDemo.h"
#include "Ashenwarden/Dev/Battle/CrowdBattle.h"
#include "Ashenwarden/Dev/Battle/GrowUpDev.h"
#include "Ashenwarden/Dev/Battle/PoolDemo.h"
#include "Ashenwarden/Dev/Battle/SceneSnapshot.h"
#include "Ashenwarden/Dev/Battle/SpawnDemo.h"
#include "Ashenwarden/Dev/Character/CharacterCoreDemo.h"
#include "Ashenwarden/Dev/Character/HeroWeakenDev.h"
#include "Ashenwarden/Dev/Character/QVAIControllerDemo.h"
#include "Ashenwarden/Dev/Character/QVCharacterAssetsDemo.h"
#include "Ashenwarden/Dev/Character/QVMonsterDemo.h"
#include "Ashenwarden/Dev/Character/QVPlayerCharacterDemo.h"
#include "Ashenwarden/Dev/Character/QVSPCharacterDemo.h"
#include "Ashenwarden/Dev/Engine/AIDemo.h"
#include "Ashenwarden/Dev/Engine/AnimDemo.h"
#include "Ashenwarden/Dev/Engine/WalkStageDemo.h"
#include "Ashenwarden/Dev/Skill/DropItemDemo.h"
#include "Ashenwarden/Dev/Skill/MoveNotifyDemo.h"
#include "Ashenwarden/Dev/Skill/RangeGuidDrawDemo.h"
#include "Ashenwarden/Dev/Skill/SkillObjectDemo.h"
#include "Ashenwarden/Dev/Skill/SkillShootDemo.h"
#include "Ashenwarden/Dev/Table/SkillTextDemo.h"
#include "Ashenwarden/Dev/UI/CtrlDump.h"
#include "Ashenwarden/Dev/UI/CtrlDumpDungeons.h"
#include "Ashenwarden/Dev/UI/CtrlDumpFeatures.h"
#include "Ashenwarden/Dev/UI/EquipCtrlDemo.h"
#include "Ashenwarden/Dev/UI/GrowthControllersDev.h"
#include "Ashenwarden/Dev/UI/MissionCtrlDev.h"
#include "Ashenwarden/Dev/UI/EventDev.h"
#include "Ashenwarden/Dev/UI/DayResetDev.h"
#include "Ashenwarden/Dev/UI/GradeDev.h"
#include "Ashenwarden/Dev/UI/IdleSyncDev.h"
#include "Ashenwarden/Dev/UI/MailDev.h"
#include "Ashenwarden/Dev/UI/PictureBookDev.h"
#include "Ashenwarden/Dev/UI/LoginScreensDev.h"
#include "Ashenwarden/Dev/UI/UIDemo.h"
#include "Ashenwarden/Dev/UI/WaitOverlayDemo.h"
#include "Ashenwarden/Dev/UI/HUDDemo.h"
#include "Ashenwarden/Dev/UI/OccupationStageDev.h"
#include "Ashenwarden/Dev/UI/RewardPopupsDemo.h"
#include "Ashenwarden/Dev/UI/ScreenShowDev.h"
#include "Ashenwarden/Dev/UI/StorePurchaseDemo.h"
#include "Ashenwarden/Dev/UI/UIDrive.h"
#include "Ashenwarden/Dev/UI/WS_KitGalleryIcons.h"
#include "Engine/Config/ConsoleManager.h"

namespace AwDevCommands
{
	// A function-local static is built when control first reaches it, so these commands come into
	// being in the order written, and a later call passes over them. They last until the program
	// ends, so their delegates may hold nothing that lives shorter; the lambdas here capture
	// nothing at all. A new command needs a static of its own and an unused name: as a plain local
	// it would leave the console again when this function returned.
	void Register()
	{
		// Each command registers once, at the first call, for the rest of the program.
		static FAutoConsoleCommand GAiMoveCommand(TEXT("qv.Dev.AiMove"), AwQVAIDemo::AiMoveHelp,
			FConsoleCommandWithWorldAndArgsDelegate::CreateLambda([](const TArray<FString>& Args, UWorld* World) { AwQVAIDemo::AiMoveCommand(Args, World); }));
		// The command returns before the montage has loaded. PlayMontageAsync copies the callback
		// into its load, notify and end delegates, so the lines appear in later frames; a printing
		// lambda that captured Args or a local by reference would then read dead memory. The form
		// without a world is enough, because the handler takes the running world from the engine
		// loop.
		static FAutoConsoleCommand GPlayMontageCommand(TEXT("qv.Dev.PlayMontage"), AwAnimDemo::PlayMontageHelp, FConsoleCommandWithArgsDelegate::CreateLambda(
			[](const TArray<FString>& Args) { AwAnimDemo::PlayMontageCommand(Args, [](const FString& L) { std::printf("  montage: %s\n", *L); }); }));
		// The callback outlives the call here too: a watcher component keeps a copy and prints
		// from its tick until the run's seconds are over. With no arguments that is 4 s of world
		// time, during which the console accepts other commands and their lines can mix with
		// these, which is what the prefix is for.
		static FAutoConsoleCommand GRunTreeCommand(TEXT("qv.Dev.RunTree"), AwAIDemo::RunTreeHelp, FConsoleCommandWithArgsDelegate::CreateLambda(
			[](const TArray<FString>& Args) { AwAIDemo::RunTreeCommand(Args, [](const FString& L) { std::printf("  tree: %s\n", *L); }); }));
		// This form also receives the world in which the console ran the command. The pointer is
		// forwarded unchecked, so each handler must deal with null itself. The delegate type and
		// the lambda's parameters have to change together: the WithArgs form has no world to give.
		static FAutoConsoleCommand GAiNodesCommand(TEXT("qv.Dev.AiNodes"), AwBTNodesDemo::AiNodesHelp, FConsoleCommandWithWorldAndArgsDelegate::CreateLambda(
			[](const TArray<FString>& Args, UWorld* World) { AwBTNodesDemo::AiNodesCommand(Args, World, [](const FString& L) { std::printf("  ai nodes: %s\n", *L); }); }));
		// The string's operator* gives a TCHAR pointer that goes to printf as %s, here and in the
		// other callbacks. That holds only while TCHAR is a plain char; with a wide TCHAR, every
		// one of these formats would have to change.
		static FAutoConsoleCommand GPoolCommand(TEXT("qv.Dev.Pool"), AwPoolDemo::PoolHelp, FConsoleCommandWithWorldAndArgsDelegate::CreateLambda(
			[](const TArray<FString>& Args, UWorld* World) { AwPoolDemo::PoolCommand(Args, World, [](const FString& L) { std::printf("  pool: %s\n", *L); }); }));
		static FAutoConsoleCommand GSweepCommand(TEXT("qv.Dev.Sweep"), AwBattleMenuDev::SweepHelp, FConsoleCommandWithArgsDelegate::CreateLambda(
			[](const TArray<FString>& Args) { AwBattleMenuDev::SweepCommand(Args, [](const FString& L) { std::printf("  sweep: %s\n", *L); }); }));
		static FAutoConsoleCommand GDungeonCommand(TEXT("qv.Dev.Dungeon"), AwBattleMenuDev::DungeonHelp, FConsoleCommandWithArgsDelegate::CreateLambda(
			[](const TArray<FString>& Args) { AwBattleMenuDev::DungeonCommand(Args, [](const FString& L) { std::printf("  dungeon: %s\n", *L); }); }));
		// The prefix is shorter than the command's name. A search of the log for "auto:" finds
		// these lines but not those of qv.Dev.AutoPlay, which print "auto-play:".
		static FAutoConsoleCommand GAutoSwitchCommand(TEXT("qv.Dev.AutoSwitch"), AwBattleMenuDev::AutoSwitchHelp, FConsoleCommandWithArgsDelegate::CreateLambda(
			[](const TArray<FString>& Args) { AwBattleMenuDev::AutoSwitchCommand(Args, [](const FString& L) { std::printf("  auto: %s\n", *L); }); }));
		static FAutoConsoleCommand GAddAbilityCommand(TEXT("qv.Dev.AddAbility"), AwAddAbilityDev::AddAbilityHelp,
			FConsoleCommandWithWorldAndArgsDelegate::CreateLambda([](const TArray<FString>& Args, UWorld* World) {
				AwAddAbilityDev::AddAbilityCommand(Args, World, [](const FString& L) { std::printf("  add ability: %s\n", *L); });
			}));
		static FAutoConsoleCommand GContentCommand(TEXT("qv.Dev.Content"), AwContentModesDemo::ContentHelp, FConsoleCommandWithArgsDelegate::CreateLambda(
			[](const TArray<FString>& Args) { AwContentModesDemo::ContentCommand(Args, [](const FString& L) { std::printf("  content: %s\n", *L); }); }));
		// The body is written in place, since it only puts two lookups side by side. It reads
		// services and tables and starts no battle of its own.
		static FAutoConsoleCommand GStageTypeCommand(TEXT("qv.Dev.StageType"),
			TEXT("qv.Dev.StageType <stage id>...: each stage's battle kind from the battle stage manager and its content-setting index"),
			FConsoleCommandWithArgsDelegate::CreateLambda([](const TArray<FString>& Args) {
				// One line is printed per argument, in the order typed, repeats included. Without
				// arguments the loop does not run and the command prints nothing, not even its
				// help.
				for (const FString& Arg : Args)
				{
					// Atoi does not report bad text: it yields 0. Typing "qv.Dev.StageType 101
					// abc" therefore prints a line for stage 101 and then one for stage 0, so a
					// "stage 0" line usually means a mistyped argument.
					const int32 StageID = FCString::Atoi(*Arg);
					// The kind comes from the installed battle stage services, while the index
					// printed beside it is converted from the stage ID, not from this value. The
					// two are separate answers about the same stage, which is why both are shown.
					const EBattleKind Kind = GetBattleStageServices().GetBattleKind(StageID);
					// The enum's name is looked up by the text "EBattleKind", which the compiler
					// does not check against the type, so renaming the enum means changing this
					// string too. The pointer taken from the returned string is used within the
					// same full expression; kept in a variable for a later statement, it could
					// dangle.
					std::printf("  stage type: stage %d kind %s index %d\n", StageID, *UQVConvertUtil::EnumToString(TEXT("EBattleKind"), int32(Kind)),
						UQVConvertUtil::Convert_StageID_To_StageTypeIndex(StageID));
				}
			}));
		static FAutoConsoleCommand GReachCommand(TEXT("qv.Dev.Reach"), AwContentModesDemo::ReachHelp, FConsoleCommandWithArgsDelegate::CreateLambda(
			[](const TArray<FString>& Args) { AwContentModesDemo::ReachCommand(Args, [](const FString& L) { std::printf("  reach: %s\n", *L); }); }));
		// qv.Dev.BattleBench prints behind the same "battle:" prefix. When both have been used in
		// one session, the prefix alone does not tell whose line it is.
		static FAutoConsoleCommand GBattleModeCommand(TEXT("qv.Dev.BattleMode"), AwBattleModeDemo::BattleModeHelp, FConsoleCommandWithArgsDelegate::CreateLambda(
			[](const TArray<FString>& Args) { AwBattleModeDemo::BattleModeCommand(Args, [](const FString& L) { std::printf("  battle: %s\n", *L); }); }));
		static FAutoConsoleCommand GBuffCommand(TEXT("qv.Dev.Buff"), AwCharacterCoreDemo::BuffHelp, FConsoleCommandWithArgsDelegate::CreateLambda(
			[](const TArray<FString>& Args) { AwCharacterCoreDemo::BuffCommand(Args, [](const FString& L) { std::printf("  buff: %s\n", *L); }); }));
		static FAutoConsoleCommand GFightCommand(TEXT("qv.Dev.Fight"), AwCharacterCoreDemo::FightHelp, FConsoleCommandWithWorldAndArgsDelegate::CreateLambda(
			[](const TArray<FString>& Args, UWorld* World) {
				AwCharacterCoreDemo::FightCommand(Args, World, [](const FString& L) { std::printf("  fight: %s\n", *L); });
			}));
		static FAutoConsoleCommand GSkillObjectCommand(TEXT("qv.Dev.SkillObject"), AwSkillObjectDemo::SkillObjectHelp, FConsoleCommandWithWorldAndArgsDelegate::CreateLambda(
			[](const TArray<FString>& Args, UWorld* World) { AwSkillObjectDemo::SkillObjectCommand(Args, World, [](const FString& L) { std::printf("  skill: %s\n", *L); }); }));
		// The "guide:" prefix is shared with qv.Dev.RangeGuideActor, which comes from another
		// namespace and takes the world as well. A script that reads the output has to know which
		// of the two commands it sent.
		static FAutoConsoleCommand GRangeGuideCommand(TEXT("qv.Dev.RangeGuide"), AwRangeGuidDemo::RangeGuideHelp, FConsoleCommandWithArgsDelegate::CreateLambda(
			[](const TArray<FString>& Args) { AwRangeGuidDemo::RangeGuideCommand(Args, [](const FString& L) { std::printf("  guide: %s\n", *L); }); }));
		static FAutoConsoleCommand GGimmickCommand(TEXT("qv.Dev.Gimmick"), AwSkillShootDemo::GimmickHelp, FConsoleCommandWithWorldAndArgsDelegate::CreateLambda(
			[](const TArray<FString>& Args, UWorld* World) { AwSkillShootDemo::GimmickCommand(Args, World, [](const FString& L) { std::printf("  gimmick: %s\n", *L); }); }));
		static FAutoConsoleCommand GMoveNotifyCommand(TEXT("qv.Dev.MoveNotify"), AwMoveNotifyDemo::MoveNotifyHelp, FConsoleCommandWithWorldAndArgsDelegate::CreateLambda(
			[](const TArray<FString>& Args, UWorld* World) { AwMoveNotifyDemo::MoveNotifyCommand(Args, World, [](const FString& L) { std::printf("  move: %s\n", *L); }); }));
		static FAutoConsoleCommand GRangeGuideActorCommand(TEXT("qv.Dev.RangeGuideActor"), AwMoveNotifyDemo::RangeGuideActorHelp,
			FConsoleCommandWithWorldAndArgsDelegate::CreateLambda([](const TArray<FString>& Args, UWorld* World) {
				AwMoveNotifyDemo::RangeGuideActorCommand(Args, World, [](const FString& L) { std::printf("  guide: %s\n", *L); });
			}));
		static FAutoConsoleCommand GShootCommand(TEXT("qv.Dev.Shoot"), AwSkillShootDemo::ShootHelp, FConsoleCommandWithWorldAndArgsDelegate::CreateLambda(
			[](const TArray<FString>& Args, UWorld* World) { AwSkillShootDemo::ShootCommand(Args, World, [](const FString& L) { std::printf("  shoot: %s\n", *L); }); }));
		static FAutoConsoleCommand GSkillTextCommand(TEXT("qv.Dev.SkillText"), AwSkillTextDemo::SkillTextHelp, FConsoleCommandWithArgsDelegate::CreateLambda(
			[](const TArray<FString>& Args) { AwSkillTextDemo::SkillTextCommand(Args, [](const FString& L) { std::printf("  skill text: %s\n", *L); }); }));
		static FAutoConsoleCommand GShadowCommand(TEXT("qv.Dev.Shadow"), AwShadowDemo::ShadowHelp, FConsoleCommandWithWorldAndArgsDelegate::CreateLambda(
			[](const TArray<FString>& Args, UWorld* World) { AwShadowDemo::ShadowCommand(Args, World, [](const FString& L) { std::printf("  shadow: %s\n", *L); }); }));
		static FAutoConsoleCommand GBattleBenchCommand(TEXT("qv.Dev.BattleBench"), AwCrowdBattleDemo::BattleBenchHelp, FConsoleCommandWithWorldAndArgsDelegate::CreateLambda(
			[](const TArray<FString>& Args, UWorld* World) {
				AwCrowdBattleDemo::BattleBenchCommand(Args, World, [](const FString& L) { std::printf("  battle: %s\n", *L); });
			}));
		static FAutoConsoleCommand GHitRangeCommand(TEXT("qv.Dev.HitRange"), AwCombatCoreDemo::HitRangeHelp, FConsoleCommandWithWorldAndArgsDelegate::CreateLambda(
			[](const TArray<FString>& Args, UWorld* World) { AwCombatCoreDemo::HitRangeCommand(Args, World, [](const FString& L) { std::printf("  hit: %s\n", *L); }); }));
		static FAutoConsoleCommand GMonsterCommand(TEXT("qv.Dev.Monster"), AwMonsterDemo::MonsterHelp, FConsoleCommandWithWorldAndArgsDelegate::CreateLambda(
			[](const TArray<FString>& Args, UWorld* World) { AwMonsterDemo::MonsterCommand(Args, World, [](const FString& L) { std::printf("  monster: %s\n", *L); }); }));
		// The array parameter is left unnamed because the command takes no values; anything typed
		// after the name is ignored. The command only reads counters, so it can be run in the
		// middle of a fight without changing what it measures.
		static FAutoConsoleCommand GMonsterWalkCommand(TEXT("qv.Dev.MonsterWalk"),
			TEXT("qv.Dev.MonsterWalk: what the monsters' walking steps did since the start; one line"),
			FConsoleCommandWithArgsDelegate::CreateLambda([](const TArray<FString>&) {
				// The counts are running totals and are not reset here. To measure one stretch of
				// play, run the command before and after it and subtract: 1200 sub-steps and later
				// 1500 mean 300 in between.
				const FQVMonsterWalkCounts& C = UQVCharacterMovementComponent::GetWalkCounts();
				// The casts make each count exactly the type %llu reads, whatever integer type the
				// struct uses; printf cannot convert for itself. The arguments must keep the order
				// of the text, with the time as the only floating-point value, between the falls
				// and the pop-outs. One swapped pair would print nonsense for both.
				std::printf("  monster walk: %llu sub-steps, %llu shortened (velocity cut to what they travelled), %llu step-ups, "
							"%llu falls given %.3f s back, %llu pop-outs of a floor\n",
					static_cast<unsigned long long>(C.SubSteps), static_cast<unsigned long long>(C.Shortened),
					static_cast<unsigned long long>(C.StepUps), static_cast<unsigned long long>(C.FallsGivenTime), C.TimeGivenBack,
					static_cast<unsigned long long>(C.PopOuts));
			}));
		// Unlike RunTree, this handler steps its own battle in a loop until 12 more simulated
		// seconds have passed, and only then returns. All its lines come out within the one
		// console call, and the running game waits meanwhile.
		static FAutoConsoleCommand GDropsCommand(TEXT("qv.Dev.Drops"), AwDropDemo::DropsHelp, FConsoleCommandWithWorldAndArgsDelegate::CreateLambda(
			[](const TArray<FString>& Args, UWorld* World) { AwDropDemo::DropsCommand(Args, World, [](const FString& L) { std::printf("  drops: %s\n", *L); }); }));
		static FAutoConsoleCommand GAutoPlayCommand(TEXT("qv.Dev.AutoPlay"), AwAutoPlayDemo::AutoPlayHelp, FConsoleCommandWithWorldAndArgsDelegate::CreateLambda(
			[](const TArray<FString>& Args, UWorld* World) { AwAutoPlayDemo::AutoPlayCommand(Args, World, [](const FString& L) { std::printf("  auto-play: %s\n", *L); }); }));
		static FAutoConsoleCommand GCharAssetsCommand(TEXT("qv.Dev.CharAssets"), AwCharacterAssetsDemo::CharAssetsHelp, FConsoleCommandWithArgsDelegate::CreateLambda(
			[](const TArray<FString>& Args) { AwCharacterAssetsDemo::CharAssetsCommand(Args, [](const FString& L) { std::printf("  char: %s\n", *L); }); }));
		static FAutoConsoleCommand GWeakenCommand(TEXT("qv.Dev.Weaken"), AwHeroWeakenDev::WeakenHelp, FConsoleCommandWithArgsDelegate::CreateLambda(
			[](const TArray<FString>& Args) { AwHeroWeakenDev::WeakenCommand(Args, [](const FString& L) { std::printf("  weaken: %s\n", *L); }); }));
		static FAutoConsoleCommand GHeroCommand(TEXT("qv.Dev.Hero"), AwHeroDemo::HeroHelp, FConsoleCommandWithArgsDelegate::CreateLambda(
			[](const TArray<FString>& Args) { AwHeroDemo::HeroCommand(Args, [](const FString& L) { std::printf("  hero: %s\n", *L); }); }));
		static FAutoConsoleCommand GCompanionsCommand(TEXT("qv.Dev.Companions"), AwCompanionsDemo::CompanionsHelp, FConsoleCommandWithWorldAndArgsDelegate::CreateLambda(
			[](const TArray<FString>& Args, UWorld* World) { AwCompanionsDemo::CompanionsCommand(Args, World, [](const FString& L) { std::printf("  companions: %s\n", *L); }); }));
		// These are ordinary calls, not statics, so each call of this function reaches them again.
		// Registering only once is therefore up to each callee, and a group added here must see to
		// that itself.
		AwCtrlDump::Register();
		AwGrowthControllersDev::Register();
		AwUIDrive::Register();
		AwSceneSnapshot::Register();
		AwEquipCtrlDemo::Register();
		AwMissionCtrlDev::Register();
		AwLoginScreensDev::Register();
		AwCtrlDumpFeatures::AddSections();
		AwCtrlDumpDungeons::AddSection();
		AwPictureBookDev::Register();
		AwMailDev::Register();
		AwIdleSyncDev::Register();
		AwGrowUpDev::Register();
		AwEventDev::Register();
		AwDayResetDev::Register();
		AwGradeDev::Register();
		// The kit gallery's icon panel is made from its layout by class name.
		UWS_KitGalleryIcons::StaticClass();
		// CreateStatic binds the function itself, so its signature must match the delegate
		// exactly: the argument array alone, with no world and no callback. A handler that later
		// needs either one must move to a lambda or to the form with a world.
		static FAutoConsoleCommand GUIDemoCommand(TEXT("qv.UI.Demo"), AwUIDemo::UIDemoHelp, FConsoleCommandWithArgsDelegate::CreateStatic(&AwUIDemo::RunUIDemo));
		// Several namespaces name their members just Help and Run, so the qualifier is all that
		// tells them apart. Both must come from the same namespace: a mixed pair still compiles
		// and shows the wrong help.
		static FAutoConsoleCommand GWaitOverlayCommand(TEXT("qv.UI.WaitOverlay"), AwWaitOverlayDemo::Help, FConsoleCommandWithArgsDelegate::CreateStatic(&AwWaitOverlayDemo::Run));
		static FAutoConsoleCommand GRewardPopupsCommand(TEXT("qv.UI.RewardPopups"), AwRewardPopupsDemo::Help, FConsoleCommandWithArgsDelegate::CreateStatic(&AwRewardPopupsDemo::Run));
		static FAutoConsoleCommand GStorePurchaseCommand(TEXT("qv.UI.Purchase"), AwStorePurchaseDemo::Help, FConsoleCommandWithArgsDelegate::CreateStatic(&AwStorePurchaseDemo::Run));
		static FAutoConsoleCommand GHUDCommand(TEXT("qv.UI.HUD"), AwHUDDemo::Help, FConsoleCommandWithArgsDelegate::CreateStatic(&AwHUDDemo::Run));
		static FAutoConsoleCommand GOccupationStageCommand(TEXT("qv.Dev.OccupationStage"), AwOccupationStageDev::Help,
			FConsoleCommandWithArgsDelegate::CreateStatic(&AwOccupationStageDev::Run));
		static FAutoConsoleCommand GSpawnCommand(TEXT("qv.Dev.Spawn"), AwSpawnDemo::SpawnHelp, FConsoleCommandWithWorldAndArgsDelegate::CreateLambda(
			[](const TArray<FString>& Args, UWorld* World) { AwSpawnDemo::SpawnCommand(Args, World, [](const FString& L) { std::printf("  spawn: %s\n", *L); }); }));
		// The world form can be bound with CreateStatic as well. This handler prints its report
		// itself, without any prefix.
		static FAutoConsoleCommand GWalkStageCommand(TEXT("qv.Dev.WalkStage"), AwWalkStageDemo::WalkStageHelp,
			FConsoleCommandWithWorldAndArgsDelegate::CreateStatic(&AwWalkStageDemo::WalkStageCommand));
		// The screens' show commands.
		static FAutoConsoleCommand GItemTooltipCommand(TEXT("qv.UI.ItemTooltip"), TEXT("qv.UI.ItemTooltip <item id>: opens the item tooltip and prints ui.dump"),
			FConsoleCommandWithArgsDelegate::CreateStatic(&AwScreenShowDev::ItemTooltip));
		// Help given in place is plain text and checks nothing. The 0-5 range is not enforced at
		// this point: the handler receives whatever strings were typed and has to judge them.
		static FAutoConsoleCommand GMainScreenCommand(TEXT("qv.UI.MainScreen"),
			TEXT("qv.UI.MainScreen [battle kind] [menu button 0-5]: shows the main screen laid out for the kind, presses a menu button, prints ui.dump"),
			FConsoleCommandWithArgsDelegate::CreateStatic(&AwScreenShowDev::MainScreen));
		static FAutoConsoleCommand GPowerSavingCommand(TEXT("qv.UI.PowerSaving"),
			TEXT("qv.UI.PowerSaving [unlock value]: opens power saving (then drags the slider to the value and lets go) and prints ui.dump"),
			FConsoleCommandWithArgsDelegate::CreateStatic(&AwScreenShowDev::PowerSaving));
		// Values are told apart by position only. "qv.UI.BattleHUD 30 60 2 5" arrives as four
		// strings, the first two for the time and the last two for the play count, so the play
		// values cannot be given without the time values.
		static FAutoConsoleCommand GBattleHUDCommand(TEXT("qv.UI.BattleHUD"),
			TEXT("qv.UI.BattleHUD [time cur] [time max] [play cur] [play max]: shows the battle HUD with its timer bar and prints ui.dump"),
			FConsoleCommandWithArgsDelegate::CreateStatic(&AwScreenShowDev::BattleHUD));
		// The 13 in the text is not passed on by this entry. If the handler's own default changes,
		// the text has to be changed by hand.
		static FAutoConsoleCommand GScenarioCommand(TEXT("qv.UI.Scenario"),
			TEXT("qv.UI.Scenario [presses, 13]: opens the Scenario level and presses Next; prints each panel and the travel"),
			FConsoleCommandWithArgsDelegate::CreateStatic(&AwScreenShowDev::Scenario));
		static FAutoConsoleCommand GRichTextCommand(TEXT("qv.UI.RichText"), TEXT("qv.UI.RichText [markup]: shows rich-text markup through the game's image decorator"),
			FConsoleCommandWithArgsDelegate::CreateStatic(&AwScreenShowDev::RichText));
		// The only name registered directly in this function without the "qv." start, so a search
		// of the console for that start misses it.
		static FAutoConsoleCommand GChatWindowCommand(TEXT("chat.window"), TEXT("chat.window: opens the chat window and prints its rich-text lines"),
			FConsoleCommandWithArgsDelegate::CreateStatic(&AwScreenShowDev::ChatWindow));
	}
}

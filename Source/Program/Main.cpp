// ashenwarden: the game, headless. It boots the game instance and every manager, opens the title
// level and runs frames of simulated time (or paced to the wall clock), then shuts down.
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "ProgramSupport.h"
#include "Ashenwarden/Battle/Spawn/CombatCoreDump.h"
#include "Ashenwarden/Battle/BattleGameMode.h"
#include "Ashenwarden/Character/QVAIController.h"
#include "Ashenwarden/Character/QVCharacter.h"
#include "Ashenwarden/Control/Input/BattlePlayerController.h"
#include "Ashenwarden/Control/Scene/SceneFeedback.h"
#include "Engine/AIModule/BehaviorTree.h"
#include "Ashenwarden/Battle/LoginGameMode.h"
#include "Ashenwarden/Game/QVLoginModeHooks.h"
#include "Ashenwarden/UI/Login/LoginHeadlessPlayer.h"
#include "Ashenwarden/Game/QVGameInstance.h"
#include "Ashenwarden/Game/QVRunTrace.h"
#include "Ashenwarden/Game/QVRunEnd.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Manager/OptionManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/ProxyOffline.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/Table/ContentsControlTable.h"
#include "Ashenwarden/Table/AssignmentsTable.h"
#include "Ashenwarden/Table/ProductInfoTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Config/CommandScript.h"
#include "Engine/Config/ConfigCacheIni.h"
#include "Engine/Config/FileHelper.h"
#include "Engine/Config/OutputDeviceFile.h"
#include "Engine/Config/Paths.h"
#include "Engine/Framework/EngineLoop.h"
#include "Engine/Config/ConsoleManager.h"
#include "Engine/Framework/ShaderPipelineCache.h"
#include "Engine/Framework/SlateApplication.h"
#include "Engine/Framework/World.h"
#include "Engine/Paint/WidgetPainter.h"
#include "Engine/Platform/PlatformClock.h"
#include "Engine/SaveGame/SaveGameSystem.h"

namespace
{
	constexpr float FrameDelta = 1.0f / 60.0f;

	struct FOptions
	{
		int64 Frames = -1;
		double Minutes = -1.0;
		bool bRealTime = false;
		bool bVerbose = false;
		bool bHasSeed = false;
		int64 Seed = 0;
		FString Root;
		FString Content;
		FString Saved;
		TArray<FString> IniOverrides;
		// The --exec commands: they run once the login has completed and the first battle is ready.
		FCommandScript AfterLogin;
		// The --at and --script commands, by simulated time.
		FCommandScript Timed;
		// --snapshot-every: the period (none when not positive) and the folder of the pictures.
		double SnapshotEvery = 0.0;
		FString SnapshotFolder;
		// --away: minutes the device clock starts ahead of the machine's (time the player was away).
		int64 AwayMinutes = 0;
		// --clock: where the device clock starts (UTC ticks; 0: the machine's time).
		int64 ClockTicks = 0;
	};

	// At most this many pictures of each kind a run.
	constexpr int64 MaxSnapshots = 10000;

	void PrintUsage(std::FILE* Out)
	{
		std::fprintf(Out,
			"Usage: ashenwarden [options]\n"
			"Runs Ashenwarden headless: boots the game, opens the title level and runs frames.\n"
			"\n"
			"  --frames N              run N frames of 1/60 s (default: 1 simulated minute)\n"
			"  --minutes M             run M simulated minutes\n"
			"  --realtime              pace the frames to the wall clock\n"
			"  --away M                start the device clock M minutes ahead of the machine's, as if\n"
			"                          the player came back after M minutes away\n"
			"  --clock TIME            start the device clock at TIME (UTC, YYYY-MM-DDTHH:MM:SS)\n"
			"                          instead of the machine's time (--away counts from it)\n"
			"  --seed N                seed every random stream with N (a repeatable run; default: the clock)\n"
			"  --root DIR              the game's folder (Content/, Config/, Saved/ below it)\n"
			"  --content DIR           the content folder (default DIR/Content)\n"
			"  --saved DIR             the folder for save games and logs (default DIR/Saved)\n"
			"  --ini Section:Key=Value override one setting (may be repeated)\n"
			"  --exec COMMAND          run a developer console command once the login has completed and\n"
			"                          the first battle is ready (may be repeated; a run that ends\n"
			"                          before that runs them at its end)\n"
			"  --at SECONDS COMMAND    run a console command at that simulated time of the run, before\n"
			"                          the login if the time comes first (may be repeated)\n"
			"  --script FILE           run the commands of FILE, lines of \"<seconds> <command>\"\n"
			"  --snapshot-every SECONDS FOLDER\n"
			"                          write numbered pictures of the run into FOLDER every SECONDS of\n"
			"                          simulated time: ui_00001.png (ui.snapshot) and, with the\n"
			"                          development tools, scene_00001.png (scene.snapshot)\n"
			"  --verbose               print every log line (by default only warnings and errors;\n"
			"                          the log file <saved>/Logs/Ashenwarden.log has them all)\n"
			"  --help                  show this text\n");
	}

	bool ParseCount(const char* Text, int64& Out)
	{
		if (!Text || !*Text)
		{
			return false;
		}
		char* End = nullptr;
		errno = 0;
		const long long Value = std::strtoll(Text, &End, 10);
		if (errno != 0 || !End || *End != '\0' || Value < 0)
		{
			return false;
		}
		Out = int64(Value);
		return true;
	}

	bool ParseMinutes(const char* Text, double& Out)
	{
		if (!Text || !*Text)
		{
			return false;
		}
		char* End = nullptr;
		errno = 0;
		const double Value = std::strtod(Text, &End);
		// At most a simulated year.
		if (errno != 0 || !End || *End != '\0' || !(Value >= 0.0) || Value > 525600.0)
		{
			return false;
		}
		Out = Value;
		return true;
	}

	int32 Fail(const char* Message)
	{
		std::fprintf(stderr, "ashenwarden: %s\n", Message);
		return 2;
	}

	// The contents still locked for the player, by name (sub-category in brackets).
	void PrintLockedContents()
	{
		UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
		if (!PlayerData)
		{
			return;
		}
		const TArray<const FContentsControlRow*> Locked = PlayerData->OpenContents_GetLockedRows();
		FString Names;
		for (const FContentsControlRow* Row : Locked)
		{
			Names += Names.IsEmpty() ? TEXT("") : TEXT(", ");
			Names += EnumToString(Row->ContentType);
			if (!Row->SubCategoryName.IsNone())
			{
				Names += FString::Printf(TEXT("(%s)"), *Row->SubCategoryName.ToString());
			}
		}
		std::printf("  locks:   %d contents locked%s%s\n", Locked.Num(), Locked.IsEmpty() ? "" : ": ", *Names);
	}

	// Reads the command line into Options. Returns -1 to go on, else the program's exit code.
	int32 ParseArguments(int argc, char** argv, FOptions& Options)
	{
		for (int Index = 1; Index < argc; ++Index)
		{
			const std::string Arg = argv[Index];
			const char* Next = Index + 1 < argc ? argv[Index + 1] : nullptr;
			auto NeedsValue = [&]() -> bool
			{
				if (!Next)
				{
					std::fprintf(stderr, "ashenwarden: %s needs a value\n", Arg.c_str());
					return false;
				}
				++Index;
				return true;
			};
			if (Arg == "--help" || Arg == "-h")
			{
				PrintUsage(stdout);
				return 0;
			}
			else if (Arg == "--frames")
			{
				if (!NeedsValue() || !ParseCount(Next, Options.Frames))
				{
					return Fail("--frames takes a whole number of frames (0 or more)");
				}
			}
			else if (Arg == "--away")
			{
				if (!NeedsValue() || !ParseCount(Next, Options.AwayMinutes) || Options.AwayMinutes > 525600)
				{
					return Fail("--away takes a whole number of minutes (0 to 525600)");
				}
			}
			else if (Arg == "--clock")
			{
				if (!NeedsValue() || !AwProgram::ParseClock(Next, Options.ClockTicks))
				{
					return Fail(AwProgram::ClockUsage);
				}
			}
			else if (Arg == "--minutes")
			{
				if (!NeedsValue() || !ParseMinutes(Next, Options.Minutes))
				{
					return Fail("--minutes takes a number of minutes from 0 to 525600");
				}
			}
			else if (Arg == "--seed")
			{
				const bool bNegative = Next && Next[0] == '-';
				if (!NeedsValue() || !ParseCount(bNegative ? Next + 1 : Next, Options.Seed) || Options.Seed > 2147483648LL ||
					(!bNegative && Options.Seed > 2147483647LL))
				{
					return Fail("--seed takes a whole number from -2147483648 to 2147483647");
				}
				Options.Seed = bNegative ? -Options.Seed : Options.Seed;
				Options.bHasSeed = true;
			}
			else if (Arg == "--realtime")
			{
				Options.bRealTime = true;
			}
			else if (Arg == "--verbose")
			{
				Options.bVerbose = true;
			}
			else if (Arg == "--root" || Arg == "--content" || Arg == "--saved")
			{
				if (!NeedsValue())
				{
					return 2;
				}
				FString& Target = Arg == "--root" ? Options.Root : (Arg == "--content" ? Options.Content : Options.Saved);
				Target = FString(Next);
			}
			else if (Arg == "--exec")
			{
				if (!NeedsValue())
				{
					return 2;
				}
				if (!Options.AfterLogin.Add(0.0, FString(Next)))
				{
					return Fail("--exec takes a console command");
				}
			}
			else if (Arg == "--at")
			{
				double Seconds = 0.0;
				if (!Next || Index + 2 >= argc || !FCommandScript::ParseSeconds(FString(Next), Seconds))
				{
					return Fail("--at takes a number of simulated seconds from 0 to one year and a console command");
				}
				FString Error;
				if (!Options.Timed.Add(Seconds, FString(argv[Index + 2]), &Error))
				{
					std::fprintf(stderr, "ashenwarden: --at %s: %s\n", Next, *Error);
					return 2;
				}
				Index += 2;
			}
			else if (Arg == "--script")
			{
				if (!NeedsValue())
				{
					return 2;
				}
				FString Text;
				if (!FFileHelper::LoadFileToString(Text, *FString(Next)))
				{
					std::fprintf(stderr, "ashenwarden: --script %s: cannot read the file\n", Next);
					return 2;
				}
				TArray<FString> Errors;
				Options.Timed.AddScriptText(Text, Errors);
				for (const FString& Line : Errors)
				{
					std::fprintf(stderr, "ashenwarden: --script %s: %s (skipped)\n", Next, *Line);
				}
			}
			else if (Arg == "--snapshot-every")
			{
				double Seconds = 0.0;
				if (!Next || Index + 2 >= argc || !FCommandScript::ParseSeconds(FString(Next), Seconds) || !(Seconds > 0.0))
				{
					return Fail("--snapshot-every takes a number of simulated seconds above 0 and a folder");
				}
				Options.SnapshotEvery = Seconds;
				Options.SnapshotFolder = FString(argv[Index + 2]);
				Index += 2;
			}
			else if (Arg == "--ini")
			{
				if (!NeedsValue())
				{
					return 2;
				}
				Options.IniOverrides.Add(FString(Next));
			}
			else
			{
				std::fprintf(stderr, "ashenwarden: unknown option %s\n\n", Arg.c_str());
				PrintUsage(stderr);
				return 2;
			}
		}
		if (Options.Frames >= 0 && Options.Minutes >= 0.0)
		{
			return Fail("give either --frames or --minutes, not both");
		}
		return -1;
	}

	// --snapshot-every: the pictures become timed commands of the run, numbered from 1. Returns -1 to
	// go on, else the program's exit code.
	int32 ScheduleSnapshots(FOptions& Options, double RunSeconds)
	{
		const FString& Folder = Options.SnapshotFolder;
		if (Folder.IsEmpty() || Folder.Contains(TEXT(" ")) || Folder.Contains(TEXT("\t")))
		{
			return Fail("--snapshot-every: the folder's path must be given and hold no spaces");
		}
		const int64 Count = int64(std::floor(RunSeconds / Options.SnapshotEvery + 1e-9));
		if (Count > MaxSnapshots)
		{
			std::fprintf(stderr, "ashenwarden: --snapshot-every %g: %lld pictures of each kind; at most %lld a run\n", Options.SnapshotEvery,
				static_cast<long long>(Count), static_cast<long long>(MaxSnapshots));
			return 2;
		}
		std::error_code Error;
		std::filesystem::create_directories(std::filesystem::path(*Folder), Error);
		if (Error || !std::filesystem::is_directory(std::filesystem::path(*Folder)))
		{
			std::fprintf(stderr, "ashenwarden: --snapshot-every: cannot make the folder %s\n", *Folder);
			return 2;
		}
		// The top view comes with the development tools; without them the run takes the screens only.
		const bool bScene = IConsoleManager::Get().FindConsoleObject(TEXT("scene.snapshot")) != nullptr;
		for (int64 Number = 1; Number <= Count; ++Number)
		{
			const double Seconds = double(Number) * Options.SnapshotEvery;
			Options.Timed.Add(Seconds, FString::Printf(TEXT("ui.snapshot %s/ui_%05lld.png"), *Folder, static_cast<long long>(Number)));
			if (bScene)
			{
				Options.Timed.Add(Seconds, FString::Printf(TEXT("scene.snapshot %s/scene_%05lld.png"), *Folder, static_cast<long long>(Number)));
			}
		}
		return -1;
	}

	// The settings the command line overrides, and the run's seed. False on a malformed override.
	bool ApplySettingOverrides(const FOptions& Options)
	{
		for (const FString& Override : Options.IniOverrides)
		{
			FString Section, Key, Value;
			if (!AwProgram::ParseIniOverride(Override, Section, Key, Value))
			{
				std::fprintf(stderr, "ashenwarden: --ini %s: expected Section:Key=Value\n", *Override);
				return false;
			}
			GConfig->AddOverride(FString(), Section, Key, Value);
		}
		if (Options.bHasSeed)
		{
			GConfig->AddOverride(FString(), UQVGameInstance::SeedSection, TEXT("Seed"),
				FString::Printf(TEXT("%lld"), static_cast<long long>(Options.Seed)));
		}
		return true;
	}

	FEngineLoopSettings MakeLoopSettings(const FOptions& Options)
	{
		FEngineLoopSettings Settings;
		Settings.RootDir = Options.Root.IsEmpty() ? AwProgram::FindGameRoot() : FPaths::ConvertRelativePathToFull(Options.Root);
		if (!Options.Content.IsEmpty())
		{
			Settings.ContentDir = FPaths::ConvertRelativePathToFull(Options.Content);
		}
		if (!Options.Saved.IsEmpty())
		{
			Settings.SavedDir = FPaths::ConvertRelativePathToFull(Options.Saved);
		}
		Settings.GameInstanceClass = UQVGameInstance::StaticClass();
		Settings.DefaultMap = TEXT("Login");
		Settings.bRealTimePacing = Options.bRealTime;
		Settings.LocalOffsetTicks = FPlatformClock::GetMachineLocalOffsetTicks();
		if (Options.AwayMinutes > 0 || Options.ClockTicks > 0)
		{
			// The machine's UTC time in ticks since 0001-01-01 (the Unix epoch is 621355968000000000).
			const int64 MachineTicks = Options.ClockTicks > 0 ? Options.ClockTicks
				: int64(std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch()).count()) * 10
					+ 621355968000000000LL;
			Settings.StartUtcTicks = MachineTicks + FPlatformClock::SecondsToTicks(double(Options.AwayMinutes) * 60.0);
		}
		return Settings;
	}

	// The game's folders; the whole log goes to the file, the terminal shows only warnings and
	// errors unless asked.
	void SetUpFolders(const FOptions& Options, const FEngineLoopSettings& Settings)
	{
		GLog->SetConsoleVerbosity(Options.bVerbose ? ELogVerbosity::Display : ELogVerbosity::Warning);
		FPaths::SetProjectDir(Settings.RootDir);
		if (!Settings.ContentDir.IsEmpty())
		{
			FPaths::SetProjectContentDir(Settings.ContentDir);
		}
		if (!Settings.SavedDir.IsEmpty())
		{
			FPaths::SetProjectSavedDir(Settings.SavedDir);
		}
	}

	// What the start-up made: the managers, the title level, the engine's settings, the tables and the
	// player's record as it was saved.
	void PrintStartUp(FEngineLoop& Loop)
	{
		UQVGameInstance* Game = Cast<UQVGameInstance>(Loop.GetGameInstance());
		UWorld* World = Loop.GetWorld();
		const AGameModeBase* Mode = World ? World->GetAuthGameMode() : nullptr;
		std::printf("  started: %d managers, title level %s (game mode %s, %d actors)\n",
			Game ? Game->GetSubsystemArray<UGameInstanceSubsystem>().Num() : 0, World ? *World->GetName() : "none",
			Mode ? *Mode->GetClass()->GetName() : "none", World ? World->GetNumActors() : 0);
		if (const UOptionManager* Options = UOptionManager::_Instance.Get())
		{
			std::printf("  engine:  %d input pre-processors, shader cache %s (%s), %d of 6 sound classes and mixes, fixed frame rate %d\n",
				FSlateApplication::Get().GetNumInputPreProcessors(),
				FShaderPipelineCache::IsBatchingPaused() ? "paused" : "batching",
				FShaderPipelineCache::LexToString(FShaderPipelineCache::GetBatchMode()), Options->GetNumSoundAssets(),
				Options->GetMaxFPS());
		}
		if (const UTableManager* Tables = UTableManager::_Instance.Get())
		{
			const FTableLoadSummary& T = Tables->GetLoadSummary();
			std::printf("  tables:  %d files, %d bound (%d rows), %d DataTables; %d errors, %d warnings (rows per table in the log)\n",
				T.NumTableFiles, T.NumTablesBound, T.NumRows, T.NumDataTables, T.NumErrors, T.NumWarnings);
		}
		UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
		if (!PlayerData)
		{
			return;
		}
		const FMoneyInfo& Money = PlayerData->GetGameData().PlayerInfo_.Money;
		std::printf("  player:  %s record, level %d (%s / %s exp), %d money kinds held; attack %s, max HP %s, combat power %s%s\n",
			PlayerData->IsBound() ? "client" : "no", PlayerData->GetLevel(), *PlayerData->GetCurrentExp().ToString(),
			*PlayerData->GetMaxExp().ToString(), Money.MoneyKindCount_.Num(), *PlayerData->Calcul_AttackPower().ToString(ENumberViewType::None),
			*PlayerData->Calcul_MaxHP().ToString(), *PlayerData->Calcul_CombatPower(true).ToString(ENumberViewType::None),
			PlayerData->GetPlayerStatusSource() ? "" : " (no hero)");
		PrintLockedContents();
		if (const UTableManager* Tables = UTableManager::_Instance.Get())
		{
			int32 Claimable = 0;
			for (const auto* Rows : {&Tables->GetDailyAssignments(), &Tables->GetLoopAssignments()})
			{
				for (const auto& Row : *Rows)
				{
					Claimable += PlayerData->Assignment_GetState(Row.Key) == EAssignmentState::CanTake ? 1 : 0;
				}
			}
			std::printf("  assignments: %d daily, %d loop, %d claimable; %d mails held\n", Tables->GetDailyAssignments().Num(),
				Tables->GetLoopAssignments().Num(), Claimable, PlayerData->GetGameData().MailInfos_.Num());
		}
	}

	void PrintStore()
	{
		const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
		if (!PlayerData || !UTableManager::_Instance.Get())
		{
			return;
		}
		const TMap<int32, FProductInfoRow>& Products = UTableManager::_Instance->ProductInfo_All();
		int32 Buyable = 0;
		for (const auto& Product : Products)
		{
			Buyable += PlayerData->Payment_GetBuyState(Product.Key) == EBuyState::Can ? 1 : 0;
		}
		std::printf("  store:   %d products, %d buyable now; %d limited-time offers open, %d reward popups waiting\n",
			Products.Num(), Buyable, PlayerData->GetGameData().ContentInfo_.LimitedTimeProductOpen.Num(),
			PlayerData->RewardWaitPopup_.Num());
	}

	// The run's console commands: the timed ones when their simulated time comes, the --exec ones
	// once the login has completed (the game instance says so when the first battle after it is
	// ready), so that what they change lands on the server's record and not on the one the login
	// replaces. A command's answers are log lines: they show whatever the verbosity.
	class FRunCommands
	{
	public:
		FRunCommands(FOptions& InOptions, FEngineLoop& InLoop) : Options(InOptions), Loop(InLoop)
		{
			if (UQVGameInstance* Game = Cast<UQVGameInstance>(Loop.GetGameInstance()); Game && !Options.AfterLogin.IsEmpty())
			{
				Game->OnBattlePostLogin.AddLambda([this]() { bLoggedIn = true; });
			}
		}

		// Whether --exec commands still wait for the login: the run then goes a frame at a time, so
		// that they run in the frame the login completed.
		bool WaitsForLogin() const { return !bLoggedIn && Options.AfterLogin.GetNextTime() >= 0.0; }

		void RunDue(double Now)
		{
			Run(Options.Timed.TakeDue(Now));
			if (bLoggedIn)
			{
				Run(Options.AfterLogin.TakeDue(FCommandScript::MaxSeconds));
			}
		}

		// At the end of the run: the --exec commands whose login never came run now, said as such.
		void RunLeftOver()
		{
			const TArray<FCommandScript::FEntry> Left = Options.AfterLogin.TakeDue(FCommandScript::MaxSeconds);
			if (Left.Num() > 0)
			{
				std::printf("  exec:    (the login did not complete during the run: the commands run at its end)\n");
			}
			Run(Left);
		}

	private:
		void Run(const TArray<FCommandScript::FEntry>& Due)
		{
			if (Due.Num() == 0)
			{
				return;
			}
			const ELogVerbosity::Type RunVerbosity = GLog->GetConsoleVerbosity();
			GLog->SetConsoleVerbosity(ELogVerbosity::Display);
			for (const FCommandScript::FEntry& Entry : Due)
			{
				if (Entry.Seconds > 0.0)
				{
					std::printf("  at %.2f s: %s\n", Entry.Seconds, *Entry.Command);
				}
				else
				{
					std::printf("  exec:    %s\n", *Entry.Command);
				}
				// A command may travel: each one gets the world that is current now.
				if (!IConsoleManager::Get().Exec(Entry.Command, Loop.GetWorld()))
				{
					std::printf("           (no such command)\n");
				}
			}
			GLog->SetConsoleVerbosity(RunVerbosity);
		}

		FOptions& Options;
		FEngineLoop& Loop;
		bool bLoggedIn = false;
	};

	// Runs the frames in chunks of up to ten simulated seconds, stopping at each timed command.
	// Returns the frames run.
	int64 RunFrames(FEngineLoop& Loop, FOptions& Options, int64 Frames, FRunCommands& Commands)
	{
		int64 Ran = 0;
		while (Ran < Frames && !Loop.IsExitRequested())
		{
			Commands.RunDue(double(Ran) * double(FrameDelta));
			int64 Chunk = Commands.WaitsForLogin() ? 1 : FMath::Min<int64>(Frames - Ran, 600);
			// Stop at the frame of the next timed command.
			if (const double Next = Options.Timed.GetNextTime(); Next >= 0.0)
			{
				const int64 NextFrame = int64(std::ceil(Next / double(FrameDelta) - 1e-9));
				Chunk = FMath::Clamp<int64>(NextFrame - Ran, 1, Chunk);
			}
			const int32 Done = Loop.RunFrames(int32(Chunk), FrameDelta);
			Ran += Done;
			if (Done < int32(Chunk))
			{
				break;
			}
		}
		Commands.RunLeftOver();
		return Ran;
	}

	// Who drives the hero: its controller, the tree it runs and the auto-play switch.
	void PrintBattle(const UWorld* World)
	{
		const ABattleGameMode* Battle = World ? World->GetAuthGameMode<ABattleGameMode>() : nullptr;
		if (!Battle)
		{
			return;
		}
		std::printf("  battle:  %s (%d state changes)\n", *Battle->Describe(), Battle->GetStateHistory().Num());
		const AQVCharacter* Hero = Battle->GetPlayerCharacter();
		const AController* HeroController = Hero ? Hero->GetController() : nullptr;
		const AQVAIController* AI = Cast<AQVAIController>(HeroController);
		const UBehaviorTreeComponent* Tree = AI ? AI->GetBehaviorTreeComponent() : nullptr;
		const ABattlePlayerController* Player = Cast<ABattlePlayerController>(World->GetFirstPlayerController());
		std::printf("  hero:    controller %s, tree %s, auto-play %s\n", HeroController ? *HeroController->GetClass()->GetName() : "none",
			Tree && Tree->IsRunning() && Tree->GetCurrentTree() ? *Tree->GetCurrentTree()->GetName() : "not running",
			Player && Player->IsAutoPlay() ? "on" : "off");
	}

	// The player data's end state: the client data, the idle sync and the red dots.
	void PrintPlayerData()
	{
		if (const UClientDataManager* ClientData = UClientDataManager::_Instance.Get())
		{
			std::printf("  client:  %s\n", *ClientData->Describe());
		}
		UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
		if (!PlayerData)
		{
			return;
		}
		const UClientDataManager* Client = UClientDataManager::_Instance.Get();
		const UServerMgr* IdleSyncServer = UServerMgr::_Instance.Get();
		std::printf("  idle sync: %d sent, next due in %.0f s%s; %s\n", PlayerData->GetIdleSyncSendCount(),
			double(PlayerData->NextIdleSyncTime_),
			Client && Client->GetKeptBattleSyncData() ? "; the last batch awaits its answer" : "",
			IdleSyncServer ? *IdleSyncServer->DescribeIdleSyncBody() : "no server manager");
		// The tick computes the red dots once the screens are up; until then compute them for this report.
		const bool bTicked = PlayerData->Indicates_.Num() > 0;
		if (!bTicked)
		{
			PlayerData->Indicate_CheckAll();
		}
		std::printf("  red dots: %d of %d lit%s\n", PlayerData->Indicate_NumOn(), PlayerData->Indicates_.Num(),
			bTicked ? "" : " (computed for this report: the player data has not ticked)");
	}

	// The proxy in use and the offline server's database.
	void PrintServer()
	{
		const UServerMgr* ServerMgr = UServerMgr::_Instance.Get();
		if (!ServerMgr)
		{
			return;
		}
		const UProxyOffline* Offline = Cast<UProxyOffline>(ServerMgr->GetServerProxy());
		const FOfflineServer* OfflineServer = Offline ? Offline->GetServer() : nullptr;
		std::printf("  server:  %s proxy%s%s%s%s\n", Offline ? "offline" : (ServerMgr->GetServerProxy() ? "online" : "no"),
			OfflineServer ? ", database " : "", OfflineServer && !OfflineServer->GetDatabaseSlot().IsEmpty() ? *OfflineServer->GetDatabaseSlot() : "",
			OfflineServer ? (OfflineServer->GetDatabaseSlot().IsEmpty() ? "(no login yet) " : " ") : "",
			OfflineServer ? LexToString(OfflineServer->GetDatabaseState()) : "");
	}

	// The end-of-run report: the run's length and level, the login, the battle, the scene, the player
	// data, the server, the trace's stages and hits, and the record of client and server.
	void PrintReport(FEngineLoop& Loop, const FQVRunTrace& Trace, int64 Ran, double WallMs, const FString& Saved)
	{
		const UQVGameInstance* Game = Cast<UQVGameInstance>(Loop.GetGameInstance());
		UWorld* World = Loop.GetWorld();
		std::printf("  ran %lld frames: %.1f simulated seconds in %.0f ms; level %s; game clock %s UTC\n",
			static_cast<long long>(Ran), double(Ran) * double(FrameDelta), WallMs, World ? *World->GetName() : "none",
			Game ? *Game->ServerTime_.ToString(TEXT("%Y-%m-%d %H:%M:%S")) : "-");
		// The guest sign-in and what the server login did.
		std::printf("  login:   %s\n", *ALoginGameMode::DescribeWorldLogin(World));
		if (const FLoginHeadlessPlayer* Player = FQVLoginModeHooks::Get().GetHeadlessPlayer(); Player && Player->GetPresses().Num() > 0)
		{
			std::printf("  pressed: %s\n", *Player->DescribePresses());
		}
		PrintBattle(World);
		// The battle's shared operations: spawns, pools, range hits, instant damages, refused sounds.
		AwCombatCoreDump::DumpCommand(World, [](const FString& Line) { std::printf("  core:    %s\n", *Line); });
		// The scene effects of the battle: corpse fragments, see-through fading, collection values.
		for (const FString& Line : SceneFeedback::Dump(World))
		{
			std::printf("  scene:   %s\n", *Line);
		}
		PrintPlayerData();
		PrintServer();
		std::printf("  run:     %d stages entered, %lld kills, %lld resolved hits, gold %s%s; %s\n", Trace.GetStages().Num(),
			static_cast<long long>(Trace.GetTotalKills()), static_cast<long long>(Trace.GetTotalHits()), *Trace.GetTotalGold().ToString(),
			Game && Game->GetRunSeed().IsSet() ? *FString::Printf(TEXT(", seed %d"), Game->GetRunSeed().GetValue()) : ", clock seed", *Saved);
		for (const FQVRunTrace::FStage& Stage : Trace.GetStages())
		{
			std::printf("  stage:   %s\n", *FQVRunTrace::DescribeStage(Stage));
		}
		std::printf("  hits:    %s\n", *Trace.DescribeHits());
		std::printf("  record:  %s\n", *FQVRunEnd::DescribeRecord());
		if (Loop.IsExitRequested())
		{
			std::printf("  the game asked to quit\n");
		}
	}
}

int main(int argc, char** argv)
{
	// Our lines and the log's (on stderr) keep their order also when both go to one pipe.
	std::setvbuf(stdout, nullptr, _IOLBF, 0);
	FOptions Options;
	if (const int32 Exit = ParseArguments(argc, argv, Options); Exit >= 0)
	{
		return Exit;
	}
	if (!ApplySettingOverrides(Options))
	{
		return 2;
	}
	const FEngineLoopSettings Settings = MakeLoopSettings(Options);
	const int64 Frames = Options.Frames >= 0 ? Options.Frames
		: int64((Options.Minutes >= 0.0 ? Options.Minutes : 1.0) * 60.0 / double(FrameDelta) + 0.5);
	if (Options.SnapshotEvery > 0.0 && ScheduleSnapshots(Options, double(Frames) * double(FrameDelta)) >= 0)
	{
		return 2;
	}

	std::printf("Ashenwarden (headless)\n");
	std::printf("  game folder: %s\n", *Settings.RootDir);
	SetUpFolders(Options, Settings);
	// One game at a time owns a saved folder; a second one stops here, before it opens (and would
	// start over) the first one's log.
	FString LockError;
	if (!FSaveGameSystem::AcquireSavedDirLock(&Options, &LockError))
	{
		std::fprintf(stderr, "ashenwarden: cannot start: %s\n", *LockError);
		return 1;
	}
	FOutputDeviceFile LogFile(FPaths::Combine(FPaths::ProjectLogDir(), TEXT("Ashenwarden.log")), true);
	GLog->AddOutputDevice(&LogFile);
	struct FLogFileScope
	{
		FOutputDeviceFile& File;
		~FLogFileScope()
		{
			GLog->RemoveOutputDevice(&File);
			File.TearDown();
		}
	} LogFileScope{LogFile};
	std::printf("  content: %s\n  saves:   %s\n  log:     %s\n", *FPaths::ProjectContentDir(), *FPaths::ProjectSavedDir(),
		*LogFile.GetFilename());

	const auto WallStart = std::chrono::steady_clock::now();
	FWidgetPainter::RegisterConsoleCommands();
	FEngineLoop Loop;
	FString Error;
	if (!Loop.Init(Settings, &Error))
	{
		std::fprintf(stderr, "ashenwarden: cannot start: %s\n", *Error);
		return 1;
	}
	PrintStartUp(Loop);
	FRunCommands Commands(Options, Loop);
	Commands.RunDue(0.0);
	PrintStore();
	std::printf("  frame:   %s\n", *Loop.DescribePhases());
	std::printf("  running %lld frames of 1/60 s (%s)...\n", static_cast<long long>(Frames),
		Options.bRealTime ? "paced to the wall clock" : "simulated time");

	// The run's trace: each stage as it is left, and at the end the whole of it.
	FQVRunTrace Trace;
	Trace.OnLine = [](const FString& Line) { std::printf("  trace:   %s\n", *Line); };
	const int64 Ran = RunFrames(Loop, Options, Frames, Commands);

	Trace.Finish();
	// The record at the end of the run: the batch still gathered goes to the server (whose database
	// is written with every accepted request), then the client's saves.
	const FString Saved = FQVRunEnd::SaveRecord(Loop, FrameDelta);
	const double WallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - WallStart).count();
	PrintReport(Loop, Trace, Ran, WallMs, Saved);
	Loop.Shutdown();
	std::printf("Done.\n");
	return 0;
}

// ashenwarden-server: the game server on this machine. The offline server's accounts answer the
// game's requests over HTTP (POST /Main.php), each player in an account and a session of its own,
// from the database folder the server is given; the game plays against it with its online proxy.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "ProgramSupport.h"
#include "Ashenwarden/Game/QVRunEnd.h"
#include "Ashenwarden/Server/Offline/AppleSignInSecret.h"
#include "Ashenwarden/Server/Offline/OfflineDatabase.h"
#include "Ashenwarden/Server/Offline/PurchaseVerification.h"
#include "Ashenwarden/Server/ServerNetSettings.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Config/ConfigCacheIni.h"
#include "Engine/Config/FileHelper.h"
#include "Engine/Config/OutputDeviceFile.h"
#include "Engine/Config/Paths.h"
#include "Engine/Framework/Subsystem.h"
#include "Engine/SaveGame/SaveGameSystem.h"
#include "Program/ServerFront/HttpServerLoop.h"
#include "Program/ServerFront/OfflineServerFront.h"

// Runs the server's whole life as one chain of steps that main orders: read the options, set the
// folders and the cipher, lock the saved folder, open the log, load the tables, serve, write and
// release. A request runs on the HTTP thread that took it, through the route that AddRoutes sets,
// into the front's Answer, while the main thread wakes every 20 ms to move the clocks. Both sides
// take the front's core lock, so account state never changes under two threads at once. The signal
// handler and the main loop share nothing but GStopSignal. At a stop the listener ends first and
// the accounts are written after it, so no answer follows the final write.
DEFINE_LOG_CATEGORY_STATIC(LogGameServer, Log, All);

namespace
{
	// The signal that asked for the stop, 0 while none has. A volatile sig_atomic_t is what the
	// language lets a signal handler write and ordinary code read.
	volatile std::sig_atomic_t GStopSignal = 0;

	// Keep this to the one store: printing, locking or allocating is not allowed in a signal
	// handler. RunUntilStopped sees the value at its next pass.
	void OnStopSignal(int Signal) { GStopSignal = Signal; }

	// What the command line can set, starting from the defaults. PrintUsage states several of
	// these values again in its text (port 8080, 1048576 bytes, 128 threads), so change both
	// together.
	struct FOptions
	{
		std::string Address = "127.0.0.1";
		int Port = 8080;
		FString Root;
		FString Data;
		// Kept apart from Seed because 0 is a valid seed: without this flag "--seed 0" could not
		// be told from no seed at all.
		bool bHasSeed = false;
		int32 Seed = 0;
		size_t MaxBodyBytes = 1024 * 1024;
		int TimeoutSeconds = 10;
		// Enough that the connections one address may hold leave the most to everyone else.
		int Threads = 128;
		int ConnectionsPerAddress = 16;
		// New accounts per address and hour: a player makes one, a household or a school a few.
		int NewAccountsPerAddress = 20;
		int UnloadAfterSeconds = 600;
		// --clock: where the server's clock starts (UTC ticks; 0: the machine's time).
		int64 ClockTicks = 0;
		bool bVerbose = false;
		TArray<FString> IniOverrides;
	};

	// Goes to stdout when asked for with --help and to stderr after an unknown option, so that a
	// script reading stdout gets no usage text from a failed call.
	void PrintUsage(std::FILE* Out)
	{
		std::fprintf(Out,
			"Usage: ashenwarden-server [options]\n"
			"Serves the game's requests over HTTP (POST /Main.php) from the offline server's accounts.\n"
			"The message key and IV are the game's own settings (CipherKey and CipherIV of [Server] in\n"
			"Config/LocalGame.ini, or AW_GAME_SERVER_CIPHERKEY and AW_GAME_SERVER_CIPHERIV); without them\n"
			"it does not start. SIGINT or SIGTERM stop it once the requests under way are answered.\n"
			"\n"
			"  --address ADDR          the address to listen on (default 127.0.0.1)\n"
			"  --port N                the port (default 8080; 0 takes a free one; the port is printed)\n"
			"  --root DIR              the game's folder (Content/ and Config/ below it)\n"
			"  --data DIR              the server's own folder: databases in DIR/SaveGames, the log in\n"
			"                          DIR/Logs/GameServer.log (default DIR/Saved/Server of the root)\n"
			"  --clock TIME            start the server's clock at TIME (UTC, YYYY-MM-DDTHH:MM:SS; it then\n"
			"                          runs with the wall clock; default: the machine's time)\n"
			"  --seed N                the seed of the first account's random stream (default: the\n"
			"                          game's [Server] OfflineServerSeed)\n"
			"  --max-body BYTES        refuse request bodies longer than this (default 1048576)\n"
			"  --timeout SECONDS       a request's headers and body must all arrive within this, and a\n"
			"                          client that reads nothing this long is dropped (default 10; an\n"
			"                          idle kept-alive connection after at most 5)\n"
			"  --threads N             connections served at once (default 128)\n"
			"  --connections-per-address N\n"
			"                          connections one client address may keep open idle or slow (default\n"
			"                          16; 0: no bound); each further one is served one request, which\n"
			"                          must arrive whole within 2 s, and one address is served at most\n"
			"                          half the threads at once\n"
			"  --new-accounts-per-address N\n"
			"                          new accounts one client address may make an hour (default 20;\n"
			"                          0: no bound; a player coming back never counts)\n"
			"  --unload-after SECONDS  an account no request reached this long leaves memory; its next\n"
			"                          request loads it again (default 600)\n"
			"  --ini Section:Key=Value override one setting (may be repeated)\n"
			"  --verbose               print every log line, the requests' too (the log file has them all)\n"
			"  --help                  show this text\n");
	}

	// Accepts a decimal number only when it fills the whole text and lies in [Min, Max]; Out is
	// left alone otherwise. "12x" fails because End stops at the "x", and an empty or absent text
	// is refused first, since strtoll would read it as 0.
	bool ParseWhole(const char* Text, long long Min, long long Max, long long& Out)
	{
		if (!Text || !*Text)
		{
			return false;
		}
		char* End = nullptr;
		// strtoll reports an overflow through errno but never clears it, so an error left by an
		// earlier call would refuse a good number.
		errno = 0;
		const long long Value = std::strtoll(Text, &End, 10);
		if (errno != 0 || !End || *End != '\0' || Value < Min || Value > Max)
		{
			return false;
		}
		Out = Value;
		return true;
	}

	// Prints the message and gives back 2, the exit status of a bad command line or setting. The
	// callers here ignore the result, because ParseArguments has already put 2 in ExitCode.
	int Fail(const char* Message)
	{
		std::fprintf(stderr, "ashenwarden-server: %s\n", Message);
		return 2;
	}

	// Whether a file can be made, written to the disk and removed again in the folder (made when
	// it is not there yet); what stops it in OutWhy. Asked of the folder itself, not of its
	// permissions: a read-only mount or a file in the folder's place stops every user alike.
	bool CanWriteFolder(const FString& Folder, std::string& OutWhy)
	{
		std::error_code Error;
		std::filesystem::create_directories(std::filesystem::path(Folder.GetStd()), Error);
		if (Error)
		{
			OutWhy = Error.message();
			return false;
		}
		// The process number in the name keeps two processes that probe the same folder from
		// removing each other's file.
		const std::string Probe = (std::filesystem::path(Folder.GetStd()) / (".write-check-" + std::to_string(getpid()))).string();
		const int File = ::open(Probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
		if (File < 0)
		{
			OutWhy = std::strerror(errno);
			return false;
		}
		// The fsync matters: a write may only reach the system's cache and succeed, while the
		// disk's own error shows up when the data is forced out.
		const bool bWritten = ::write(File, "ok\n", 3) == 3 && ::fsync(File) == 0;
		// Taken before close and unlink, which may both overwrite errno.
		const int WriteError = errno;
		::close(File);
		// A probe that cannot be removed also fails the check, but only when the write went well;
		// otherwise the write's error, reported below, is the one that says more.
		if (::unlink(Probe.c_str()) != 0 && bWritten)
		{
			OutWhy = std::strerror(errno);
			return false;
		}
		if (!bWritten)
		{
			OutWhy = std::strerror(WriteError);
			return false;
		}
		return true;
	}

	// The folders the server writes: its own (the open sessions at a stop), the databases' and the log's.
	bool CanWriteDataFolders()
	{
		// The log folder is asked for by itself as it need not lie where the databases do. The
		// first folder that fails ends the check, so only one is reported at a time.
		const FString Folders[] = {FPaths::ProjectSavedDir(), FPaths::Combine(FPaths::ProjectSavedDir(), TEXT("SaveGames")), FPaths::ProjectLogDir()};
		for (const FString& Folder : Folders)
		{
			std::string Why;
			if (!CanWriteFolder(Folder, Why))
			{
				std::fprintf(stderr, "ashenwarden-server: cannot start: the folder %s cannot be written (%s); every change would be refused\n",
					*Folder, Why.c_str());
				return false;
			}
		}
		return true;
	}

	// The sessions open at the stop, as digests: a restarted server takes them back.
	FString SessionsFile() { return FPaths::Combine(FPaths::ProjectSavedDir(), TEXT("OpenSessions.txt")); }

	// What the command line asks; false (with the exit status) when it asks nothing to run.
	bool ParseArguments(int argc, char** argv, FOptions& Options, int& ExitCode)
	{
		// Each early return below means exit status 2 unless it sets another, as --help does. It
		// stays 2 on success too, which is the status main returns when SetUpFoldersAndCipher then
		// refuses the cipher.
		ExitCode = 2;
		for (int Index = 1; Index < argc; ++Index)
		{
			const std::string Arg = argv[Index];
			const char* Next = Index + 1 < argc ? argv[Index + 1] : nullptr;
			long long Number = 0;
			// Hands out the following argument and steps Index over it, so the loop does not read
			// the value as an option. The value is taken whatever it looks like, which is what
			// lets "--seed -5" work. At the end of the line it gives null and Index stays.
			auto Take = [&]() -> const char*
				{
					if (!Next)
					{
						return nullptr;
					}
					++Index;
					return Next;
				};
			// A whole number option: its value or a message.
			auto Whole = [&](long long Min, long long Max, const char* Message)
				{
					// A missing value arrives here as null and fails like a malformed one, so both
					// get the same message. On success the value is left in Number for the
					// option's branch to store.
					if (!ParseWhole(Take(), Min, Max, Number))
					{
						Fail(Message);
						return false;
					}
					return true;
				};
			if (Arg == "--help" || Arg == "-h")
			{
				PrintUsage(stdout);
				ExitCode = 0;
				return false;
			}
			else if (Arg == "--address")
			{
				const char* Value = Take();
				if (!Value || !*Value)
				{
					Fail("--address takes an address");
					return false;
				}
				Options.Address = Value;
			}
			else if (Arg == "--port")
			{
				// The range checked here is what makes the narrowing cast below lossless; the
				// other number options rely on their ranges in the same way.
				if (!Whole(0, 65535, "--port takes a port from 0 to 65535"))
				{
					return false;
				}
				Options.Port = int(Number);
			}
			else if (Arg == "--clock")
			{
				if (!AwProgram::ParseClock(Take(), Options.ClockTicks))
				{
					Fail(AwProgram::ClockUsage);
					return false;
				}
			}
			else if (Arg == "--seed")
			{
				if (!Whole(-2147483648LL, 2147483647LL, "--seed takes a whole number from -2147483648 to 2147483647"))
				{
					return false;
				}
				Options.Seed = int32(Number);
				Options.bHasSeed = true;
			}
			else if (Arg == "--max-body")
			{
				if (!Whole(1024, 64LL * 1024 * 1024, "--max-body takes a number of bytes from 1024 to 67108864"))
				{
					return false;
				}
				Options.MaxBodyBytes = size_t(Number);
			}
			else if (Arg == "--timeout")
			{
				if (!Whole(1, 3600, "--timeout takes a number of seconds from 1 to 3600"))
				{
					return false;
				}
				Options.TimeoutSeconds = int(Number);
			}
			else if (Arg == "--threads")
			{
				if (!Whole(1, 1024, "--threads takes a number from 1 to 1024"))
				{
					return false;
				}
				Options.Threads = int(Number);
			}
			else if (Arg == "--connections-per-address")
			{
				if (!Whole(0, 1024, "--connections-per-address takes a number from 0 to 1024"))
				{
					return false;
				}
				Options.ConnectionsPerAddress = int(Number);
			}
			else if (Arg == "--new-accounts-per-address")
			{
				if (!Whole(0, 1000000, "--new-accounts-per-address takes a number from 0 to 1000000"))
				{
					return false;
				}
				Options.NewAccountsPerAddress = int(Number);
			}
			else if (Arg == "--unload-after")
			{
				if (!Whole(1, 7 * 24 * 3600, "--unload-after takes a number of seconds from 1 to 604800"))
				{
					return false;
				}
				Options.UnloadAfterSeconds = int(Number);
			}
			else if (Arg == "--root" || Arg == "--data" || Arg == "--ini")
			{
				// Only a missing value is refused. An empty one is stored, and
				// SetUpFoldersAndCipher treats an empty root or data folder as not given.
				const char* Value = Take();
				if (!Value)
				{
					std::fprintf(stderr, "ashenwarden-server: %s needs a value\n", Arg.c_str());
					return false;
				}
				if (Arg == "--ini")
				{
					Options.IniOverrides.Add(FString(Value));
				}
				else
				{
					(Arg == "--root" ? Options.Root : Options.Data) = FString(Value);
				}
			}
			else if (Arg == "--verbose")
			{
				Options.bVerbose = true;
			}
			else
			{
				std::fprintf(stderr, "ashenwarden-server: unknown option %s\n\n", Arg.c_str());
				PrintUsage(stderr);
				return false;
			}
		}
		// Applied only after every argument was read, so an unknown option stops the start before
		// the configuration is touched. It must still come before SetUpFoldersAndCipher reloads
		// the network settings and MakeServerOptions reads the seed from GConfig.
		for (const FString& Override : Options.IniOverrides)
		{
			FString Section, Key, Value;
			if (!AwProgram::ParseIniOverride(Override, Section, Key, Value))
			{
				std::fprintf(stderr, "ashenwarden-server: --ini %s: expected Section:Key=Value\n", *Override);
				return false;
			}
			GConfig->AddOverride(FString(), Section, Key, Value);
		}
		return true;
	}

	// The game's folder and the server's own; the message cipher (there is no built-in one).
	bool SetUpFoldersAndCipher(const FOptions& Options)
	{
		// With "--root /srv/game" and no --data, the content is looked for in /srv/game/Content
		// and the server writes below /srv/game/Saved/Server, so its databases are in
		// /srv/game/Saved/Server/SaveGames. That keeps them out of the Saved folder itself.
		const FString Root = Options.Root.IsEmpty() ? AwProgram::FindGameRoot() : FPaths::ConvertRelativePathToFull(Options.Root);
		FPaths::SetProjectDir(Root);
		FPaths::SetProjectSavedDir(Options.Data.IsEmpty() ? FPaths::Combine(Root, TEXT("Saved"), TEXT("Server"))
			: FPaths::ConvertRelativePathToFull(Options.Data));
		FPaths::SetProjectContentDir(FPaths::Combine(Root, TEXT("Content")));
		GLog->SetConsoleVerbosity(Options.bVerbose ? ELogVerbosity::Display : ELogVerbosity::Warning);
		FServerNetSettings::Reload();
		const FServerNetSettings& Net = FServerNetSettings::Get();
		// Asked before IsValid so that a cipher nobody configured and one of the wrong length get
		// different messages.
		if (!Net.Cipher.IsSet())
		{
			Fail("the message key and IV are not set (CipherKey and CipherIV of [Server] in Config/LocalGame.ini, or "
				"AW_GAME_SERVER_CIPHERKEY and AW_GAME_SERVER_CIPHERIV); the server does not start");
			return false;
		}
		if (!Net.Cipher.IsValid())
		{
			Fail("the message key must be 32 characters and its IV 16; the server does not start");
			return false;
		}
		return true;
	}

	FOfflineServerOptions MakeServerOptions(const FOptions& Options)
	{
		FOfflineServerOptions ServerOptions;
		// Both the accounts and the front keep this one store. Answer depends on that: it collects
		// the writes an account deferred and commits them through the front's own pointer, and
		// Checkpoint goes the same way.
		ServerOptions.Store = MakeShared<FOfflineFileStore>();
		ServerOptions.bAllowDeveloperActions = FServerNetSettings::Get().bAllowDeveloperRequests;
		ServerOptions.Seed = Options.Seed;
		if (!Options.bHasSeed)
		{
			GConfig->GetInt(FServerNetSettings::ConfigSection, TEXT("OfflineServerSeed"), ServerOptions.Seed, GGameIni);
		}
		// ClockTicks is 0 unless --clock was given. This is only the starting point;
		// RunUntilStopped moves the clocks on from here by the time that really passed.
		ServerOptions.StartTime = Options.ClockTicks > 0 ? FDateTime(Options.ClockTicks) : FDateTime::UtcNow();
		ServerOptions.VerifyKeys = PurchaseVerification::ProcessKeys();
		ServerOptions.AppleSignIn = OfflineAppleSignIn::ProcessSettings();
		return ServerOptions;
	}

	// The sessions open at the last stop; the number taken back.
	int32 TakeBackSessions(FOfflineServerFront& Front)
	{
		TArray<FString> Lines;
		// A file that cannot be loaded, as at the first start in a folder, counts as no sessions
		// and is no error.
		return FFileHelper::LoadFileToStringArray(Lines, *SessionsFile()) ? Front.GetSessions().TakeBackSessions(Lines) : 0;
	}

	void AddRoutes(FHttpServerLoop& Loop, FOfflineServerFront& Front, std::atomic<int64>& Requests)
	{
		// Front and Requests are captured by reference, so both have to live until the loop has
		// stopped answering.
		Loop.Routes().Post("/Main.php", [&Front, &Requests](const httplib::Request& Req, httplib::Response& Res)
			{
				const auto Start = std::chrono::steady_clock::now();
				// Blocks this HTTP thread until the answer is ready. With bCoreOnServerThread set,
				// that includes waiting for the core lock and for the commit to disk, and the time
				// logged below covers both.
				const FOfflineServerFront::FReply Reply = Front.Answer(Req.body, Req.remote_addr);
				Res.status = Reply.Status;
				Res.set_content(Reply.Body, Reply.ContentType);
				// Counts each POST that got a reply, refused ones and resends included, so the
				// total printed at the stop can exceed the changes the accounts made.
				++Requests;
				const double Ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - Start).count();
				// One line per request; nothing of the request's secrets (user keys, sessions).
				UE_LOG(LogGameServer, Display, TEXT("%s POST /Main.php %d: action %d code %d account %s%s, %zu bytes in, %zu out, %.2f ms%s%s"),
					Req.remote_addr.c_str(), Reply.Status, Reply.Action, Reply.Code,
					Reply.Account >= 0 ? *FString::FromInt(Reply.Account + 1) : TEXT("-"), Reply.bRepeat ? " (resend: the stored answer)" : "",
					Req.body.size(), Reply.Body.size(), Ms, *Reply.Refusal ? "; " : "", Reply.Refusal);
			});
		// Logs only. It leaves the response as it is, so the short text Answer gives with a
		// refusal is not replaced.
		Loop.Routes().set_error_handler([](const httplib::Request& Req, httplib::Response& Res)
			{
				UE_LOG(LogGameServer, Display, TEXT("%s %s %s %d"), Req.remote_addr.c_str(), Req.method.c_str(), Req.path.c_str(), Res.status);
			});
	}

	FHttpServerLoop::FOptions MakeLoopOptions(const FOptions& Options)
	{
		FHttpServerLoop::FOptions LoopOptions;
		LoopOptions.Address = Options.Address;
		LoopOptions.Port = Options.Port;
		LoopOptions.ReadTimeoutMs = Options.TimeoutSeconds * 1000;
		LoopOptions.WriteTimeoutMs = Options.TimeoutSeconds * 1000;
		LoopOptions.RequestDeadlineMs = Options.TimeoutSeconds * 1000;
		// Caps the idle time at 5 seconds but never lets it exceed the request timeout: a timeout
		// of 10 gives 5000 ms, a timeout of 2 gives 2000 ms.
		LoopOptions.KeepAliveTimeoutMs = std::min(5, Options.TimeoutSeconds) * 1000;
		LoopOptions.MaxBodyBytes = Options.MaxBodyBytes;
		LoopOptions.Threads = Options.Threads;
		// An address's connections past its bound are served one whole request each; the workers
		// one address has at once stay below half of them, so the others always keep the rest.
		LoopOptions.HeldConnectionsPerAddress = Options.ConnectionsPerAddress;
		// The default 16 held connections and 128 threads give max(16, 64) = 64. The result never
		// falls below the held bound: 16 held with 8 threads gives 16, not 4. A held bound of 0
		// passes 0 here too.
		LoopOptions.MaxConnectionsPerAddress = Options.ConnectionsPerAddress > 0 ? std::max(Options.ConnectionsPerAddress, Options.Threads / 2) : 0;
		LoopOptions.OnDropped = [](const std::string& Address, const char* Why)
			{
				// The reason arrives as a short word. Any word other than these two is logged as
				// too many connections, so a new reason needs a case of its own here.
				const char* What = std::strcmp(Why, "deadline") == 0 ? "the request did not arrive whole in time"
					: std::strcmp(Why, "idle") == 0 ? "no request arrived in time" : "too many connections from this address";
				UE_LOG(LogGameServer, Display, TEXT("%s dropped: %s"), Address.c_str(), What);
			};
		return LoopOptions;
	}

	// Until a stop signal: the accounts' clocks follow the wall clock, destroyed objects are freed
	// and idle accounts unloaded now and then.
	void RunUntilStopped(FHttpServerLoop& Loop, FOfflineServerFront& Front, const FOptions& Options)
	{
		auto Last = std::chrono::steady_clock::now();
		int Passes = 0;
		// Also ends when the listener stops by itself, since nothing could be served after that.
		// Serve tells the two cases apart by GStopSignal.
		while (!GStopSignal && !Loop.HasEnded())
		{
			std::this_thread::sleep_for(std::chrono::milliseconds(20));
			const auto Now = std::chrono::steady_clock::now();
			// Measured instead of assumed to be 20 ms, so no time is lost when a pass runs late.
			// If one pass waits 80 ms for the core lock, the next one moves the clocks by about
			// 100 ms.
			const float Elapsed = std::chrono::duration<float>(Now - Last).count();
			Last = Now;
			// True on every 50th pass, so about once a second at 20 ms a pass, and less often when
			// passes are held up.
			const bool bCollect = ++Passes % 50 == 0;
			// The lock this takes is not recursive, and Front.Tick takes it as well, so the work
			// inside must tick the sessions directly; calling Front.Tick here would deadlock.
			Front.WithCoresHeld([&](FOfflineSessions& Sessions)
				{
					Sessions.Tick(Elapsed);
					if (bCollect)
					{
						if (const int32 Unloaded = Sessions.UnloadIdle(float(Options.UnloadAfterSeconds)))
						{
							UE_LOG(LogGameServer, Display, TEXT("Unloaded %d idle accounts; %d of %d in memory"), Unloaded, Sessions.NumLoaded(),
								Sessions.NumAccounts());
						}
						// Has to run with the cores held: requests work on the accounts from other
						// threads, and none of them may be in the middle of using objects while
						// these are collected.
						FObjectSystem::CollectGarbage();
					}
				});
		}
	}

	// Writes every open account and the open sessions; whether every database was written.
	bool WriteAtStop(FOfflineServerFront& Front, bool& bSessionsKept)
	{
		bool bFlushed = false;
		Front.WithCoresHeld([&](FOfflineSessions& Sessions)
			{
				// Flush comes first so that the checkpoint includes what it writes. The checkpoint
				// stands on the left of the && below so that it runs even when Flush failed; the
				// result is true only when both succeeded.
				bFlushed = Sessions.Flush();
				// The database files themselves, not only the log beside them.
				bFlushed = Front.Checkpoint() && bFlushed;
				// Each account's record in the form the game's run report gives it.
				for (int32 Index = 0; Index < Sessions.NumAccounts(); ++Index)
				{
					// An account without a core here, or whose core has no database slot, prints
					// nothing. The printed number is the index plus one, as in the request log
					// lines.
					const FOfflineServer* Core = Sessions.GetAccount(Index);
					if (Core && !Core->GetDatabaseSlot().IsEmpty())
					{
						std::printf("  account %d record: %s (database %s)\n", Index + 1, *FQVRunEnd::DescribeRecord(Core->GetRecord()),
							LexToString(Core->GetDatabaseState()));
					}
				}
				FString Text;
				for (const FString& Line : Sessions.DescribeOpenSessions())
				{
					Text += Line + TEXT("\n");
				}
				// Saved even when no session is open, so that the list of an earlier stop does not
				// stay behind to be taken back.
				bSessionsKept = FFileHelper::SaveStringToFile(Text, *SessionsFile());
				chmod(*SessionsFile(), S_IRUSR | S_IWUSR);
			});
		// The session file does not count towards this result. Whether it was saved goes out
		// through bSessionsKept, which Serve only logs.
		return bFlushed;
	}

	// Serves until a stop signal with the tables loaded and the folder held; the exit status.
	int Serve(const FOptions& Options, const FString& LogFileName)
	{
		const FOfflineServerOptions ServerOptions = MakeServerOptions(Options);
		FOfflineServerFront Front(FServerNetSettings::Get().Cipher, ServerOptions);
		// No frame loop here: each request is answered on the thread that took it, one at a time.
		Front.bCoreOnServerThread = true;
		Front.NewAccountsPerAddress = Options.NewAccountsPerAddress;
		// Done before the loop starts, so that the first request of a returning player already
		// finds its session.
		const int32 TakenBack = TakeBackSessions(Front);

		FHttpServerLoop Loop;
		std::atomic<int64> Requests = 0;
		AddRoutes(Loop, Front, Requests);
		// Installed before the listener starts: a signal that arrives during Start is remembered,
		// and RunUntilStopped then returns without a single pass.
		struct sigaction Stop = {};
		Stop.sa_handler = OnStopSignal;
		sigemptyset(&Stop.sa_mask);
		sigaction(SIGINT, &Stop, nullptr);
		sigaction(SIGTERM, &Stop, nullptr);
		// Returns without WriteAtStop. No request was answered, and the session file of the last
		// stop stays as it was for the next start.
		if (!Loop.Start(MakeLoopOptions(Options)))
		{
			std::fprintf(stderr, "ashenwarden-server: cannot listen on %s port %d\n", Options.Address.c_str(), Options.Port);
			return 1;
		}
		UE_LOG(LogGameServer, Display, TEXT("Listening on %s/Main.php; databases in %s; %d sessions taken back"), Loop.GetBaseUrl().c_str(),
			*FPaths::Combine(FPaths::ProjectSavedDir(), TEXT("SaveGames")), TakenBack);
		// Takes the address from the loop, not from the options, because "--port 0" leaves the
		// choice of the port to the system.
		std::printf("ashenwarden-server: listening on %s/Main.php\n", Loop.GetBaseUrl().c_str());
		std::printf("  port:    %d\n  data:    %s\n  log:     %s\n  clock:   %s UTC%s\n", Loop.GetPort(), *FPaths::ProjectSavedDir(), *LogFileName,
			*ServerOptions.StartTime.ToString(TEXT("%Y-%m-%dT%H:%M:%S")), Options.ClockTicks > 0 ? " (set)" : "");

		RunUntilStopped(Loop, Front, Options);

		// Read before the loop is stopped, so that a signal arriving during the shutdown does not
		// make a listener that failed look like an ordered stop.
		const bool bSignalled = GStopSignal != 0;
		std::printf("ashenwarden-server: %s; answering the requests under way\n", bSignalled ? "stopping" : "the listener ended");
		// Must come before WriteAtStop: a request answered after the final write could open a
		// session that the saved list does not have.
		Loop.Stop();
		bool bSessionsKept = false;
		const bool bFlushed = WriteAtStop(Front, bSessionsKept);
		UE_LOG(LogGameServer, Display, TEXT("Stopped after %lld requests; databases %s, open sessions %s"), static_cast<long long>(Requests.load()),
			bFlushed ? TEXT("written") : TEXT("NOT all written"), bSessionsKept ? TEXT("kept") : TEXT("not kept"));
		std::printf("ashenwarden-server: stopped after %lld requests; databases %s\n", static_cast<long long>(Requests.load()),
			bFlushed ? "written" : "NOT all written");
		// Status 0 needs both an ordered stop and every database written. A listener that ended by
		// itself gives 1 even if all was saved, so whatever started the server can notice.
		return bFlushed && bSignalled ? 0 : 1;
	}
}

int main(int argc, char** argv)
{
	// Output to a pipe or file is normally held back in blocks. Line buffering lets a program that
	// waits for the "listening on" line see it at once.
	std::setvbuf(stdout, nullptr, _IOLBF, 0);
	FOptions Options;
	int ExitCode = 0;
	if (!ParseArguments(argc, argv, Options, ExitCode) || !SetUpFoldersAndCipher(Options))
	{
		return ExitCode;
	}

	// One server at a time owns its folder.
	FString LockError;
	// The address of Options serves as the owner of the lock, and each release below passes the
	// same one. The lock is taken before the log is opened, so a second server on the same folder
	// stops before it touches the log of the first.
	if (!FSaveGameSystem::AcquireSavedDirLock(&Options, &LockError))
	{
		std::fprintf(stderr, "ashenwarden-server: cannot start: %s\n", *LockError);
		return 1;
	}
	if (!CanWriteDataFolders())
	{
		FSaveGameSystem::ReleaseSavedDirLock(&Options);
		return 1;
	}
	FOutputDeviceFile LogFile(FPaths::Combine(FPaths::ProjectLogDir(), TEXT("GameServer.log")), false, true);
	GLog->AddOutputDevice(&LogFile);
	// Takes the log file off GLog on the way out of main. It is declared after LogFile and so
	// destroyed before it, which means GLog never holds a pointer to a destroyed device.
	struct FLogFileScope
	{
		FOutputDeviceFile& File;
		~FLogFileScope()
		{
			GLog->RemoveOutputDevice(&File);
			File.TearDown();
		}
	} LogFileScope{LogFile};

	// The tables the server's rules read.
	FSubsystemCollection<UGameInstanceSubsystem> Collection;
	UTableManager* Tables = NewObject<UTableManager>();
	Tables->Initialize(Collection);
	// Stays 1 when no table could be bound. The server refuses to run then, but the cleanup below
	// still happens.
	int Status = 1;
	if (Tables->GetLoadSummary().NumTablesBound == 0)
	{
		std::fprintf(stderr, "ashenwarden-server: cannot start: no tables under %s\n", *FPaths::ProjectContentDir());
	}
	else
	{
		// The front and its accounts live inside Serve and are gone when it returns, so the tables
		// their rules read can be taken down after it.
		Status = Serve(Options, LogFile.GetFilename());
	}
	Tables->Deinitialize();
	Tables->MarkAsGarbage();
	// Cleared before the collection so that the static pointer does not outlive the table manager,
	// which was marked as garbage just above.
	UTableManager::_Instance = nullptr;
	FObjectSystem::CollectGarbage();
	// Released only after Serve has written the accounts, so the next server to take the folder
	// finds finished databases.
	FSaveGameSystem::ReleaseSavedDirLock(&Options);
	return Status;
}

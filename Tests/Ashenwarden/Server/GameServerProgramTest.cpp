// The network road's faults over the real programs: ashenwarden-server on a free loopback port,
// the game (ashenwarden) playing against it with the online proxy, and where the fault needs a
// hand in between, a relay on the loopback interface that passes the game's requests on and holds
// back, garbles or passes the answers. Each fault shows the game's network message, and the run
// recovers once the server answers again: the client and the server end on the same record (the
// kills each idle sync carried counted once), as the offline run does. Every wait is bounded.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Ashenwarden/Server/Offline/OfflineDatabase.h"
#include "Ashenwarden/Server/ServerMessageCodec.h"
#include "Program/ServerFront/HttpServerLoop.h"
#include "Support/SourceTree.h"
#include "Support/TempDir.h"

extern char** environ;

namespace
{
	namespace fs = std::filesystem;
	using FClock = std::chrono::steady_clock;

	const char* const CipherKey = "69399375105820974944592307816406";
	// Both programs' clocks start here, whatever the machine's date: no day turns during a run.
	const char* const RunClock = AW_TEST_CLOCK;
	const char* const CipherIV = "2862089986280348";
	const char* const OtherKey = "11111111112222222222333333333344";

	std::string ReadAll(const fs::path& Path)
	{
		std::ifstream In(Path, std::ios::binary);
		std::stringstream Out;
		Out << In.rdbuf();
		return Out.str();
	}

	int Count(const std::string& Text, const std::string& Needle)
	{
		int Found = 0;
		for (size_t At = Text.find(Needle); At != std::string::npos; At = Text.find(Needle, At + Needle.size()))
		{
			++Found;
		}
		return Found;
	}

	// A child program with its output in a file.
	struct FChild
	{
		pid_t Pid = -1;
		fs::path Out;

		bool Start(const std::vector<std::string>& Args, const fs::path& OutFile, const std::string& Key)
		{
			Out = OutFile;
			std::vector<std::string> Own = Args;
			std::vector<char*> Argv;
			for (std::string& Arg : Own)
			{
				Argv.push_back(Arg.data());
			}
			Argv.push_back(nullptr);
			// The programs' cipher through their environment only; this process keeps its own.
			std::vector<std::string> Env;
			for (char** At = environ; *At; ++At)
			{
				if (std::string(*At).rfind("AW_GAME_SERVER_CIPHER", 0) != 0)
				{
					Env.push_back(*At);
				}
			}
			Env.push_back("AW_GAME_SERVER_CIPHERKEY=" + Key);
			Env.push_back(std::string("AW_GAME_SERVER_CIPHERIV=") + CipherIV);
			std::vector<char*> Envp;
			for (std::string& Entry : Env)
			{
				Envp.push_back(Entry.data());
			}
			Envp.push_back(nullptr);
			posix_spawn_file_actions_t Actions;
			posix_spawn_file_actions_init(&Actions);
			posix_spawn_file_actions_addopen(&Actions, STDOUT_FILENO, OutFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
			posix_spawn_file_actions_adddup2(&Actions, STDOUT_FILENO, STDERR_FILENO);
			const int Spawned = posix_spawn(&Pid, Argv[0], &Actions, nullptr, Argv.data(), Envp.data());
			posix_spawn_file_actions_destroy(&Actions);
			if (Spawned != 0)
			{
				Pid = -1;
			}
			return Pid > 0;
		}
		std::string Output() const { return ReadAll(Out); }
		// Waits until the output holds Text; false when the time runs out or the child ended.
		bool WaitFor(const std::string& Text, std::chrono::seconds Limit, int Times = 1) const
		{
			const auto Deadline = FClock::now() + Limit;
			while (FClock::now() < Deadline)
			{
				if (Count(Output(), Text) >= Times)
				{
					return true;
				}
				std::this_thread::sleep_for(std::chrono::milliseconds(50));
			}
			return false;
		}
		// Waits for the end (a signal first when given); the exit status, -1 when killed.
		int Finish(std::chrono::seconds Limit, int Signal = 0)
		{
			if (Pid <= 0)
			{
				return -1;
			}
			if (Signal)
			{
				kill(Pid, Signal);
			}
			const auto Deadline = FClock::now() + Limit;
			int Status = 0;
			while (FClock::now() < Deadline)
			{
				if (waitpid(Pid, &Status, WNOHANG) == Pid)
				{
					Pid = -1;
					return WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
				}
				std::this_thread::sleep_for(std::chrono::milliseconds(20));
			}
			kill(Pid, SIGKILL);
			waitpid(Pid, &Status, 0);
			Pid = -1;
			ADD_FAILURE() << "a program did not end in time";
			return -1;
		}
		~FChild()
		{
			if (Pid > 0)
			{
				Finish(std::chrono::seconds(10), SIGKILL);
			}
		}
	};

	// Between the game and the server: passes each request on, and may hold back, garble or pass
	// the answers of the requests it is told about (by their number, counted from 1).
	class FRelay
	{
	public:
		enum class EFault
		{
			None,
			// The request reaches the server; its answer comes after the game's time-out.
			Late,
			// The answer's body is replaced by text that is no answer.
			Garbage,
		};

		explicit FRelay(int InServerPort) : ServerPort(InServerPort)
		{
			Loop.Routes().Post("/Main.php", [this](const httplib::Request& Req, httplib::Response& Res) { Pass(Req, Res); });
			FHttpServerLoop::FOptions Options;
			Options.ReadTimeoutMs = 10000;
			Options.WriteTimeoutMs = 10000;
			Loop.Start(Options);
		}
		// The requests from First to First + Num - 1 get the fault.
		void Plan(EFault InFault, int InFirst, int InNum)
		{
			Fault = InFault;
			First = InFirst;
			Num = InNum;
		}
		std::string GetUrl() const { return Loop.GetBaseUrl() + "/Main.php"; }
		bool IsListening() const { return Loop.IsListening(); }
		int NumFaulted() const { return Faulted; }

	private:
		void Pass(const httplib::Request& Req, httplib::Response& Res)
		{
			const int Number = ++Seen;
			httplib::Client Server("127.0.0.1", ServerPort);
			Server.set_read_timeout(10, 0);
			const httplib::Result Answer = Server.Post("/Main.php", Req.body, "application/x-www-form-urlencoded; charset=UTF-8");
			if (!Answer)
			{
				Res.status = 502;
				return;
			}
			const bool bFault = Fault != EFault::None && Number >= First && Number < First + Num;
			Faulted += bFault ? 1 : 0;
			if (bFault && Fault == EFault::Late)
			{
				// Past the game's time-out of two seconds.
				std::this_thread::sleep_for(std::chrono::milliseconds(3500));
			}
			Res.status = Answer->status;
			Res.set_content(bFault && Fault == EFault::Garbage ? std::string("<html>502 bad gateway</html>") : Answer->body, "text/html; charset=UTF-8");
		}

		int ServerPort;
		std::atomic<int> Seen = 0;
		std::atomic<int> Faulted = 0;
		std::atomic<EFault> Fault = EFault::None;
		std::atomic<int> First = 0;
		std::atomic<int> Num = 0;
		// Last, so that it stops first.
		FHttpServerLoop Loop;
	};

	// "client level 7, exp 147, gold 2361, stages last 104 / ..., 70 kills today, 0 item kinds; ..."
	std::string RecordLine(const std::string& Out)
	{
		std::smatch Match;
		std::string Last;
		std::string::const_iterator From = Out.begin();
		const std::regex Line("  record:  ([^\n]*)");
		while (std::regex_search(From, Out.end(), Match, Line))
		{
			Last = Match[1];
			From = Match.suffix().first;
		}
		return Last;
	}
	// The record's fields but gold ("level 7, exp 147, stages ..., 70 kills today, 0 item kinds").
	std::string WithoutGold(const std::string& Record) { return std::regex_replace(Record, std::regex(", gold [0-9]+"), ""); }

	FServerCipherKey TestCipher()
	{
		FServerCipherKey Cipher;
		Cipher.Key = CipherKey;
		Cipher.IV = CipherIV;
		return Cipher;
	}

	// The form body ("Msg", "seq" and "sendTime") the game posts for a request.
	std::string FormBody(const std::string& Json, int Seq)
	{
		FString Msg;
		ServerMessageCodec::EncodeRequest(FString(Json), TestCipher(), Msg);
		return ServerMessageCodec::MakeFormBody(Msg, Seq, FDateTime(2027, 1, 4)).GetStd();
	}

	// An answer as the game reads it: its code and payload, or a negative HTTP failure (-1000 -
	// status: not 200, -2000: unreadable).
	int ReadAnswer(int Status, const std::string& Body, FServerAnswer& Answer)
	{
		if (Status != 200)
		{
			return -1000 - Status;
		}
		return ServerMessageCodec::DecodeAnswer(FString(Body), TestCipher(), Answer) ? Answer.Errors : -2000;
	}

	// One request as the game sends it, and its answer as the game reads it (-1000: no answer).
	int PostForAnswer(httplib::Client& Http, const std::string& Json, int Seq, FServerAnswer& Answer)
	{
		const httplib::Result Res = Http.Post("/Main.php", FormBody(Json, Seq), "application/x-www-form-urlencoded; charset=UTF-8");
		return Res ? ReadAnswer(Res->status, Res->body, Answer) : -1000;
	}

	// One request's code (or PostForAnswer's HTTP failures).
	int PostRequest(httplib::Client& Http, const std::string& Json, int Seq)
	{
		FServerAnswer Answer;
		return PostForAnswer(Http, Json, Seq, Answer);
	}

	// A connection to the port from a loopback address of its own (127.0.0.2 ...); -1 when none.
	int ConnectFrom(const char* From, int Port)
	{
		const int Socket = socket(AF_INET, SOCK_STREAM, 0);
		sockaddr_in Local{};
		Local.sin_family = AF_INET;
		inet_pton(AF_INET, From, &Local.sin_addr);
		sockaddr_in Address{};
		Address.sin_family = AF_INET;
		Address.sin_port = htons(uint16_t(Port));
		Address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
		if (Socket < 0 || bind(Socket, reinterpret_cast<sockaddr*>(&Local), sizeof(Local)) != 0 ||
			connect(Socket, reinterpret_cast<sockaddr*>(&Address), sizeof(Address)) != 0)
		{
			if (Socket >= 0)
			{
				close(Socket);
			}
			return -1;
		}
		return Socket;
	}

	class GameServerProgramTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			if (!AwTest::HasGameContent())
			{
				GTEST_SKIP() << "the game's content is not in this tree";
			}
			Work = AwTest::MakeTempDir("aw_server_program");
		}
		void TearDown() override
		{
			if (!HasFailure())
			{
				AwTest::RemoveTempDir(Work);
			}
		}

		// The server on the port (0: a free one); its port, 0 when it did not start.
		// The server program on the test's data folder, with Extra options; the port it listens on
		// (0 when it did not start).
		int StartServer(FChild& Server, int Port, const std::string& Key, const std::string& Name, const std::vector<std::string>& Extra = {})
		{
			std::vector<std::string> Args = {AW_SERVER_PROGRAM_FILE, "--root", AwTest::SourceRoot().string(), "--data", (Work / "server").string(),
				"--port", std::to_string(Port), "--clock", RunClock, "--verbose"};
			Args.insert(Args.end(), Extra.begin(), Extra.end());
			const bool bStarted = Server.Start(Args, Work / (Name + ".out"), Key);
			if (!bStarted || !Server.WaitFor("  port:", std::chrono::seconds(120)))
			{
				ADD_FAILURE() << "the server did not start: " << Server.Output();
				return 0;
			}
			std::smatch Match;
			const std::string Out = Server.Output();
			return std::regex_search(Out, Match, std::regex("  port: +([0-9]+)")) ? std::stoi(Match[1]) : 0;
		}
		// A client of the server on the port, waiting up to ReadSeconds for an answer.
		static httplib::Client ClientOf(int Port, int ReadSeconds = 20)
		{
			httplib::Client Http("127.0.0.1", Port);
			Http.set_read_timeout(ReadSeconds, 0);
			return Http;
		}
		bool StartGame(FChild& Game, const std::string& Url, const std::vector<std::string>& Extra)
		{
			std::vector<std::string> Args = {AW_PROGRAM_FILE, "--root", AwTest::SourceRoot().string(), "--saved", (Work / "game").string(),
				"--seed", "424242", "--clock", RunClock, "--verbose", "--ini", "Server:ServerProxy=Online", "--ini", "Server:Server_Korea=" + Url,
				"--ini", "Server:bAnswerInSendingFrame=True", "--ini", "Server:GameServerTimeout=2"};
			Args.insert(Args.end(), Extra.begin(), Extra.end());
			return Game.Start(Args, Work / "game.out", CipherKey);
		}
		// The run ended well and the client and the server hold the same record (but the gold the
		// server granted by itself, as on the offline road).
		void ExpectRecovered(FChild& Game, FChild& Server)
		{
			EXPECT_EQ(Game.Finish(std::chrono::seconds(240)), 0) << Game.Output();
			EXPECT_EQ(Server.Finish(std::chrono::seconds(30), SIGTERM), 0) << Server.Output();
			const std::string GameOut = Game.Output();
			const std::string ServerOut = Server.Output();
			EXPECT_NE(GameOut.find("idle sync answered"), std::string::npos) << GameOut;
			EXPECT_EQ(GameOut.find("still unanswered"), std::string::npos) << GameOut;
			std::smatch Match;
			ASSERT_TRUE(std::regex_search(ServerOut, Match, std::regex("  account 1 record: ([^\n]*) \\(database"))) << ServerOut;
			const std::string ServerRecord = Match[1];
			const std::string Client = RecordLine(GameOut);
			ASSERT_EQ(Client.rfind("client ", 0), 0u) << GameOut;
			EXPECT_EQ(WithoutGold(Client.substr(7, Client.find("; server") - 7)), WithoutGold(ServerRecord)) << GameOut << ServerOut;
		}

		// The game's whole log (its network message boxes are log lines).
		std::string GameLog() const { return ReadAll(Work / "game" / "Logs" / "Ashenwarden.log"); }

		// Starts a server on a free port and a game on it, paced to the wall clock so that the
		// game's reconnect comes after the server is back, and waits until a dungeon leave was
		// answered; the server's port, 0 when either did not come up.
		int StartServerAndGameToALeave(FChild& Server, FChild& Game)
		{
			const int Port = StartServer(Server, 0, CipherKey, "server1");
			if (Port <= 0 || !StartGame(Game, "http://127.0.0.1:" + std::to_string(Port) + "/Main.php", {"--realtime", "--minutes", "1.5"}))
			{
				return 0;
			}
			return Server.WaitFor("action 2710 code 0", std::chrono::seconds(240)) ? Port : 0;
		}

		// Waits (at most 90 s) until the game's next request found no server and said so.
		void WaitForTheGameToMissTheServer() const
		{
			const auto Deadline = FClock::now() + std::chrono::seconds(90);
			while (FClock::now() < Deadline && GameLog().find("Network message box") == std::string::npos)
			{
				std::this_thread::sleep_for(std::chrono::milliseconds(100));
			}
		}

		fs::path Work;
	};
}

TEST_F(GameServerProgramTest, AServerStoppedInTheMiddleOfARunAndStartedAgainLosesAndRepeatsNothing)
{
	FChild Server;
	FChild Game;
	const int Port = StartServerAndGameToALeave(Server, Game);
	ASSERT_GT(Port, 0) << Server.Output() << Game.Output();
	// Stopped once a dungeon leave was answered: the request under way is answered, the databases
	// written and the open sessions kept.
	ASSERT_EQ(Server.Finish(std::chrono::seconds(30), SIGTERM), 0) << Server.Output();
	EXPECT_NE(Server.Output().find("databases written"), std::string::npos);
	// Back once the game's next request found nobody.
	WaitForTheGameToMissTheServer();

	FChild Again;
	ASSERT_EQ(StartServer(Again, Port, CipherKey, "server2"), Port);
	ASSERT_NO_FATAL_FAILURE(ExpectRecovered(Game, Again));
	const std::string Log = GameLog();
	// While it was away the game said so, and its resend reached the restarted server.
	EXPECT_TRUE(Log.find("Network message box (NetReConnectRestartButton): Could not connect to the server.") != std::string::npos ||
		Log.find("Network message box (NetReConnectRestartButton): A network error occurred.") != std::string::npos) << Log;
	EXPECT_NE(Again.Output().find("1 sessions taken back"), std::string::npos) << Again.Output();
	EXPECT_NE(Again.Output().find("action 2000 code 0 account 1"), std::string::npos) << Again.Output();
}

TEST_F(GameServerProgramTest, AServerKilledInTheMiddleOfARunAndStartedAgainLetsTheGameGoOnToTheSameRecord)
{
	FChild Server;
	FChild Game;
	const int Port = StartServerAndGameToALeave(Server, Game);
	ASSERT_GT(Port, 0) << Server.Output() << Game.Output();
	// Killed under the running game once a dungeon leave was answered: no stop, no list of open
	// sessions, only the log and the account files.
	Server.Finish(std::chrono::seconds(10), SIGKILL);
	WaitForTheGameToMissTheServer();

	FChild Again;
	ASSERT_EQ(StartServer(Again, Port, CipherKey, "server2"), Port);
	ASSERT_NO_FATAL_FAILURE(ExpectRecovered(Game, Again));
	// The game's session came back with its account's database, and its play after the kill was synced.
	const std::string AgainOut = Again.Output();
	EXPECT_NE(AgainOut.find("comes back with its database's word for it"), std::string::npos) << AgainOut;
	EXPECT_NE(AgainOut.find("action 2000 code 0 account 1"), std::string::npos) << AgainOut;
	EXPECT_EQ(AgainOut.find("no open session"), std::string::npos) << AgainOut;
}

TEST_F(GameServerProgramTest, AnAnswerPastTheTimeOutIsResentAndCountedOnce)
{
	FChild Server;
	const int Port = StartServer(Server, 0, CipherKey, "server");
	ASSERT_GT(Port, 0);
	FRelay Relay(Port);
	ASSERT_TRUE(Relay.IsListening());
	// The sixth request (the first dungeon leave, past the login) reaches the server, its answer comes too late.
	Relay.Plan(FRelay::EFault::Late, 6, 1);
	FChild Game;
	ASSERT_TRUE(StartGame(Game, Relay.GetUrl(), {"--minutes", "2"}));
	ASSERT_NO_FATAL_FAILURE(ExpectRecovered(Game, Server));
	EXPECT_EQ(Relay.NumFaulted(), 1);
	EXPECT_NE(GameLog().find("Network message box (NetReConnectRestartButton): The server did not answer in time."), std::string::npos) << GameLog();
	// The resend got the answer the server had stored, and applied nothing again.
	EXPECT_NE(Server.Output().find("(resend: the stored answer)"), std::string::npos) << Server.Output();
}

TEST_F(GameServerProgramTest, AGarbageAnswerIsShownAndTheGameStartsAgainAndGoesOn)
{
	FChild Server;
	const int Port = StartServer(Server, 0, CipherKey, "server");
	ASSERT_GT(Port, 0);
	FRelay Relay(Port);
	ASSERT_TRUE(Relay.IsListening());
	// The first dungeon leave's answer is garbage.
	Relay.Plan(FRelay::EFault::Garbage, 6, 1);
	FChild Game;
	ASSERT_TRUE(StartGame(Game, Relay.GetUrl(), {"--minutes", "2"}));
	EXPECT_EQ(Game.Finish(std::chrono::seconds(240)), 0) << Game.Output();
	EXPECT_EQ(Server.Finish(std::chrono::seconds(30), SIGTERM), 0) << Server.Output();
	EXPECT_EQ(Relay.NumFaulted(), 1);
	// No resend of an answer that cannot be read: the game starts again, logs in again (a new
	// session of the same account) and plays on to its end.
	EXPECT_NE(GameLog().find("Network message box (NetReConnectRestartButton): The server's answer could not be read."), std::string::npos) << GameLog();
	const std::string ServerOut = Server.Output();
	EXPECT_EQ(Count(ServerOut, "action 1010 code 0 account 1"), 2) << ServerOut;
	EXPECT_NE(Game.Output().find("idle sync answered"), std::string::npos) << Game.Output();
	EXPECT_EQ(Count(ServerOut, "account -"), 0) << "every request of the game reached its own session";
}

TEST_F(GameServerProgramTest, AServerOfAnotherKeyInTheMiddleOfARunIsRefusedUntilTheRightOneIsBack)
{
	FChild Right;
	const int Port = StartServer(Right, 0, CipherKey, "right");
	ASSERT_GT(Port, 0);
	FChild Game;
	ASSERT_TRUE(StartGame(Game, "http://127.0.0.1:" + std::to_string(Port) + "/Main.php", {"--realtime", "--minutes", "1.5"}));
	ASSERT_TRUE(Right.WaitFor("action 2710 code 0", std::chrono::seconds(240))) << Right.Output();
	ASSERT_EQ(Right.Finish(std::chrono::seconds(30), SIGTERM), 0) << Right.Output();

	// A server of another key on the same port: it cannot read the game's requests, and the game
	// cannot read its refusals.
	FChild Wrong;
	ASSERT_EQ(StartServer(Wrong, Port, OtherKey, "wrong"), Port);
	const auto Deadline = FClock::now() + std::chrono::seconds(90);
	while (FClock::now() < Deadline && GameLog().find("The server's answer could not be read.") == std::string::npos)
	{
		std::this_thread::sleep_for(std::chrono::milliseconds(100));
	}
	ASSERT_NE(GameLog().find("Network message box (NetReConnectRestartButton): The server's answer could not be read."), std::string::npos) << GameLog();
	ASSERT_EQ(Wrong.Finish(std::chrono::seconds(30), SIGTERM), 0) << Wrong.Output();
	EXPECT_NE(Wrong.Output().find("400: action 0 code 0 account -"), std::string::npos) << Wrong.Output();
	EXPECT_NE(Wrong.Output().find("not a request of this server's cipher"), std::string::npos) << Wrong.Output();
	EXPECT_EQ(Wrong.Output().find("200:"), std::string::npos) << "nothing was applied";

	// The right one back: the game starts again, logs in again and plays on to its end.
	FChild Back;
	ASSERT_EQ(StartServer(Back, Port, CipherKey, "back"), Port);
	EXPECT_EQ(Game.Finish(std::chrono::seconds(240)), 0) << Game.Output();
	EXPECT_EQ(Back.Finish(std::chrono::seconds(30), SIGTERM), 0) << Back.Output();
	EXPECT_NE(Back.Output().find("action 1010 code 0 account 1"), std::string::npos) << Back.Output() << GameLog();
	EXPECT_NE(Game.Output().find("idle sync answered"), std::string::npos) << Game.Output();
}

TEST_F(GameServerProgramTest, ABodyOverTheLimitIsRefusedAndASlowClientIsDropped)
{
	FChild Server;
	const int Port = StartServer(Server, 0, CipherKey, "server", {"--max-body", "4096", "--timeout", "1"});
	ASSERT_GT(Port, 0);

	httplib::Client Http = ClientOf(Port, 5);
	const httplib::Result Big = Http.Post("/Main.php", "Msg=" + std::string(8192, 'A') + "&seq=1", "application/x-www-form-urlencoded");
	ASSERT_TRUE(Big);
	EXPECT_EQ(Big->status, 413);
	// Within the limit but no request of this server: refused, and nothing applied.
	const httplib::Result Small = Http.Post("/Main.php", "Msg=AAAA&seq=1", "application/x-www-form-urlencoded");
	ASSERT_TRUE(Small);
	EXPECT_EQ(Small->status, 400);

	// A client that sends half a request and then nothing is dropped after the time-out.
	const int Socket = socket(AF_INET, SOCK_STREAM, 0);
	ASSERT_GE(Socket, 0);
	sockaddr_in Address{};
	Address.sin_family = AF_INET;
	Address.sin_port = htons(uint16_t(Port));
	Address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
	ASSERT_EQ(connect(Socket, reinterpret_cast<sockaddr*>(&Address), sizeof(Address)), 0);
	const char Half[] = "POST /Main.php HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 100\r\n\r\nMsg=";
	ASSERT_GT(send(Socket, Half, sizeof(Half) - 1, 0), 0);
	timeval Wait{8, 0};
	setsockopt(Socket, SOL_SOCKET, SO_RCVTIMEO, &Wait, sizeof(Wait));
	const auto Start = FClock::now();
	char Buffer[512];
	while (recv(Socket, Buffer, sizeof(Buffer), 0) > 0)
	{
	}
	const double Seconds = std::chrono::duration<double>(FClock::now() - Start).count();
	close(Socket);
	EXPECT_LT(Seconds, 6.0) << "the slow client was not dropped";
	EXPECT_EQ(Server.Finish(std::chrono::seconds(30), SIGTERM), 0) << Server.Output();
	EXPECT_NE(Server.Output().find("stopped after"), std::string::npos) << Server.Output();
}

TEST_F(GameServerProgramTest, StalledClientsHoldOnlyTheirOwnConnectionsAndAreDroppedByTheirDeadline)
{
	FChild Server;
	const int Port = StartServer(Server, 0, CipherKey, "server", {"--timeout", "2"});
	ASSERT_GT(Port, 0);

	// 64 clients of one address begin a request and then trickle a byte of it now and then.
	constexpr int NumStalled = 64;
	std::vector<int> Stalled;
	for (int Index = 0; Index < NumStalled; ++Index)
	{
		const int Socket = ConnectFrom("127.0.0.2", Port);
		ASSERT_GE(Socket, 0) << "no connection from 127.0.0.2";
		const char Start[] = "POST /Main.php HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ";
		ASSERT_GT(send(Socket, Start, sizeof(Start) - 1, MSG_NOSIGNAL), 0);
		Stalled.push_back(Socket);
	}
	std::vector<double> ClosedAfter(NumStalled, -1.0);
	const auto Began = FClock::now();
	std::thread Trickle([&]
		{
			while (FClock::now() - Began < std::chrono::seconds(8) &&
				std::count(ClosedAfter.begin(), ClosedAfter.end(), -1.0) > 0)
			{
				for (int Index = 0; Index < NumStalled; ++Index)
				{
					if (ClosedAfter[size_t(Index)] >= 0.0)
					{
						continue;
					}
					pollfd Poll{Stalled[size_t(Index)], POLLIN, 0};
					char Byte = 'a';
					// A refusal's answer or the end: the server let go of it.
					if ((poll(&Poll, 1, 0) > 0 && recv(Stalled[size_t(Index)], &Byte, 1, MSG_DONTWAIT) >= 0) ||
						send(Stalled[size_t(Index)], "a", 1, MSG_NOSIGNAL) < 0)
					{
						ClosedAfter[size_t(Index)] = std::chrono::duration<double>(FClock::now() - Began).count();
					}
				}
				std::this_thread::sleep_for(std::chrono::milliseconds(250));
			}
		});
	std::this_thread::sleep_for(std::chrono::milliseconds(300));

	// Another player's login is answered at once all the same.
	httplib::Client Http = ClientOf(Port, 1);
	Http.set_connection_timeout(1, 0);
	const auto LoginAt = FClock::now();
	const int Code = PostRequest(Http, "{\"action\": 1000, \"UserKey\": \"guest_fresh\", \"NickName\": \"Fresh\"}", 1);
	const double LoginSeconds = std::chrono::duration<double>(FClock::now() - LoginAt).count();
	EXPECT_EQ(Code, 0);
	EXPECT_LT(LoginSeconds, 1.0);

	// Each stalled client is let go once its request has not arrived whole by its deadline (the
	// brief one past the address's bound), however often it sends a byte.
	Trickle.join();
	int NumLetGo = 0;
	for (int Index = 0; Index < NumStalled; ++Index)
	{
		NumLetGo += ClosedAfter[size_t(Index)] >= 0.0 && ClosedAfter[size_t(Index)] < 6.0 ? 1 : 0;
		close(Stalled[size_t(Index)]);
	}
	EXPECT_EQ(NumLetGo, NumStalled);
	EXPECT_EQ(Server.Finish(std::chrono::seconds(30), SIGTERM), 0) << Server.Output();
	const std::string Log = Server.Output();
	EXPECT_NE(Log.find("127.0.0.2 dropped: the request did not arrive whole in time"), std::string::npos) << Log;
	std::printf("the login answered in %.3f s beside %d stalled clients\n", LoginSeconds, NumStalled);
}

TEST_F(GameServerProgramTest, NewAccountsFromOneAddressAreBoundedAndItsPlayersStillLogIn)
{
	FChild Server;
	const int Port = StartServer(Server, 0, CipherKey, "server");
	ASSERT_GT(Port, 0);
	httplib::Client Http = ClientOf(Port);
	// The default bound: 20 new accounts an hour from one address.
	for (int Index = 1; Index <= 20; ++Index)
	{
		const std::string Key = "guest_" + std::to_string(Index);
		ASSERT_EQ(PostRequest(Http, "{\"action\": 1000, \"UserKey\": \"" + Key + "\", \"NickName\": \"N" + std::to_string(Index) + "\"}", Index), 0)
			<< Index;
	}
	EXPECT_EQ(PostRequest(Http, "{\"action\": 1000, \"UserKey\": \"guest_21\", \"NickName\": \"N21\"}", 21), -1);
	EXPECT_EQ(PostRequest(Http, "{\"action\": 1010, \"UserKey\": \"guest_22\"}", 22), -1);
	// The players it has log in as ever.
	EXPECT_EQ(PostRequest(Http, "{\"action\": 1010, \"UserKey\": \"guest_3\"}", 23), 0);
	EXPECT_EQ(Server.Finish(std::chrono::seconds(30), SIGTERM), 0) << Server.Output();
	EXPECT_EQ(Count(Server.Output(), "too many new accounts from this address"), 2) << Server.Output();
	ASSERT_TRUE(fs::exists(Work / "server" / "SaveGames" / "guest_20_DBServerV2.sav"));
	EXPECT_FALSE(fs::exists(Work / "server" / "SaveGames" / "guest_21_DBServerV2.sav"));
}

namespace
{

	// A login's session and the gold it leaves the player with: the first of its player's "money",
	// and the day's attendance reward when that pays gold (granted after "money" is written, as the
	// game adds it); false when it was refused.
	bool LogIn(httplib::Client& Http, const std::string& Key, int Seq, std::string& Session, long long& Gold)
	{
		FServerAnswer Answer;
		if (PostForAnswer(Http, "{\"action\": 1010, \"UserKey\": \"" + Key + "\"}", Seq, Answer) != 0 || !Answer.Payload)
		{
			return false;
		}
		Session = Answer.Payload->GetStringField(TEXT("session_id")).GetStd();
		const TSharedPtr<FJsonObject>* Info = nullptr;
		if (!Answer.Payload->TryGetObjectField(TEXT("player_info"), Info))
		{
			return false;
		}
		const std::string Money = (*Info)->GetStringField(TEXT("money")).GetStd();
		Gold = std::atoll(Money.substr(0, Money.find(',')).c_str());
		constexpr int64 GoldItemID = 6002;
		const TSharedPtr<FJsonObject>* Daily = nullptr;
		if ((*Info)->TryGetObjectField(TEXT("daily_reward"), Daily) && (*Daily)->GetIntegerField(TEXT("item_id")) == GoldItemID)
		{
			Gold += (*Daily)->GetIntegerField(TEXT("item_count"));
		}
		return !Session.empty();
	}
}

TEST_F(GameServerProgramTest, AServerKilledUnderTheLoadOfManyClientsLosesNoAnsweredRequest)
{
	// Within one address's bounds of connections and new accounts.
	constexpr int Clients = 12;
	constexpr long long GoldEach = 20;
	FChild Server;
	const int Port = StartServer(Server, 0, CipherKey, "server");
	ASSERT_GT(Port, 0);
	struct FPlayer
	{
		std::string Key;
		std::string Session;
		long long GoldBefore = 0;
		int Seq = 0;
		std::atomic<int> Answered{0};
		// The request the kill cut (its message and number), when one was under way.
		std::string Cut;
		int CutSeq = 0;
	};
	std::vector<FPlayer> Players(Clients);
	{
		httplib::Client Http = ClientOf(Port);
		for (int Index = 0; Index < Clients; ++Index)
		{
			FPlayer& Player = Players[size_t(Index)];
			Player.Key = "load_" + std::to_string(Index);
			ASSERT_EQ(PostRequest(Http, "{\"action\": 1000, \"UserKey\": \"" + Player.Key + "\", \"NickName\": \"L" + std::to_string(Index) + "\"}", ++Player.Seq), 0);
			ASSERT_TRUE(LogIn(Http, Player.Key, ++Player.Seq, Player.Session, Player.GoldBefore)) << Index;
		}
	}
	// Every client posts idle syncs, each granting a little gold, one after another; the server is
	// killed while they run.
	std::atomic<bool> bStop{false};
	std::vector<std::thread> Threads;
	for (FPlayer& Player : Players)
	{
		Threads.emplace_back([&Player, &bStop, Port]
			{
				httplib::Client Http = ClientOf(Port, 5);
				Http.set_keep_alive(true);
				while (!bStop)
				{
					// Each sync says something of its own (the time left on a buff), as the game's do.
					const std::string Sync = "{\"action\": 2000, \"PlayerID\": \"111\", \"SessionID\": \"" + Player.Session +
						"\", \"step_seconds\": 1, \"monster_hunt\": \"1:3\", \"stage_id\": \"101\", \"add_money\": \"20,0,0,0,0\", \"buff\": \"0,0,0,0," +
						std::to_string(Player.Seq) + "\"}";
					const int Code = PostRequest(Http, Sync, ++Player.Seq);
					if (Code != 0)
					{
						Player.Cut = Code == -1000 ? Sync : std::string();
						Player.CutSeq = Player.Seq;
						break;
					}
					++Player.Answered;
				}
			});
	}
	const auto Began = std::chrono::steady_clock::now();
	while (std::chrono::steady_clock::now() - Began < std::chrono::seconds(20))
	{
		int Total = 0;
		for (const FPlayer& Player : Players)
		{
			Total += Player.Answered;
		}
		if (Total >= Clients * 8)
		{
			break;
		}
		std::this_thread::sleep_for(std::chrono::milliseconds(10));
	}
	Server.Finish(std::chrono::seconds(10), SIGKILL);
	bStop = true;
	for (std::thread& Thread : Threads)
	{
		Thread.join();
	}
	// The last answered changes are in the server's log, the account files are written from it later.
	const auto LogsLeft = [this]
		{
			int Logs = 0;
			for (const auto& Entry : fs::directory_iterator(Work / "server" / "SaveGames"))
			{
				const std::string Name = Entry.path().filename().string();
				Logs += Name.starts_with("DBServerV2-") && Name.ends_with(".log") ? 1 : 0;
			}
			return Logs;
		};
	EXPECT_GE(LogsLeft(), 1);

	FChild Again;
	const int PortAgain = StartServer(Again, 0, CipherKey, "again");
	ASSERT_GT(PortAgain, 0);
	httplib::Client Http = ClientOf(PortAgain);
	int Answered = 0;
	int Resent = 0;
	for (FPlayer& Player : Players)
	{
		// The game's resend of the request the kill cut, in the session it had: kept or not, its
		// change is made once and it is answered as it would have been.
		if (!Player.Cut.empty())
		{
			EXPECT_EQ(PostRequest(Http, Player.Cut, Player.CutSeq), 0) << Player.Key << Again.Output();
			++Player.Answered;
			++Resent;
		}
		std::string Session;
		long long Gold = 0;
		ASSERT_TRUE(LogIn(Http, Player.Key, ++Player.Seq, Session, Gold)) << Player.Key << Again.Output();
		// Every answered sync is in the record (the login back may grant gold of its own beside it).
		EXPECT_GE(Gold - Player.GoldBefore, GoldEach * Player.Answered) << Player.Key << " from " << Player.GoldBefore;
		Answered += Player.Answered;
	}
	EXPECT_GT(Resent, 0);
	EXPECT_GT(Answered, 0);
	EXPECT_EQ(Again.Finish(std::chrono::seconds(30), SIGTERM), 0) << Again.Output();
	EXPECT_NE(Again.Output().find("replayed"), std::string::npos) << Again.Output();
	EXPECT_EQ(LogsLeft(), 0) << "a stop leaves every change in the account files";
}

namespace
{
	// An idle sync of a session with the given fields (JSON members without braces).
	std::string IdleSync(const std::string& Session, const std::string& Fields)
	{
		return "{\"action\": 2000, \"PlayerID\": \"111\", \"SessionID\": \"" + Session + "\", " + Fields + "}";
	}
}

TEST_F(GameServerProgramTest, AnIdleSyncClaimsOnlyWhatThePlayTimeOfItAndTheBatchesBeforeItAllows)
{
	FChild Server;
	const int Port = StartServer(Server, 0, CipherKey, "server");
	ASSERT_GT(Port, 0);
	httplib::Client Http = ClientOf(Port);
	int Seq = 0;
	ASSERT_EQ(PostRequest(Http, "{\"action\": 1000, \"UserKey\": \"guest_idle\", \"NickName\": \"Idle\"}", ++Seq), 0);
	std::string Session;
	long long Gold = 0;
	ASSERT_TRUE(LogIn(Http, "guest_idle", ++Seq, Session, Gold));

	// A batch that claims no time carries no kill, nothing a kill pays and no new stage.
	const char* const NoTime[] = {
		"\"monster_hunt\": \"1:1\", \"add_money\": \"0,0,0,0,0\"",
		"\"add_money\": \"10,0,0,0,0\"",
		"\"add_exp\": \"5\", \"add_money\": \"0,0,0,0,0\"",
		"\"stage_id\": \"102\", \"add_money\": \"0,0,0,0,0\"",
	};
	for (const char* Fields : NoTime)
	{
		EXPECT_EQ(PostRequest(Http, IdleSync(Session, std::string("\"step_seconds\": \"0\", ") + Fields), ++Seq), 1005) << Fields;
	}
	// 20 s of play pay up to 400 kills and clear the way to 4 stages: what a batch leaves is kept
	// for the next ones, and no more.
	struct FStep
	{
		const char* Fields;
		int Code;
	};
	const FStep Steps[] = {
		{"\"step_seconds\": \"20\", \"monster_hunt\": \"1:40\", \"stage_id\": \"103\", \"add_money\": \"0,0,0,0,0\"", 0},
		{"\"step_seconds\": \"0\", \"monster_hunt\": \"1:361\", \"add_money\": \"0,0,0,0,0\"", 1005},
		{"\"step_seconds\": \"0\", \"monster_hunt\": \"1:360\", \"stage_id\": \"105\", \"add_money\": \"0,0,0,0,0\"", 0},
		{"\"step_seconds\": \"0\", \"monster_hunt\": \"1:1\", \"add_money\": \"0,0,0,0,0\"", 1005},
		{"\"step_seconds\": \"0\", \"stage_id\": \"106\", \"add_money\": \"0,0,0,0,0\"", 1005},
		{"\"step_seconds\": \"0\", \"add_money\": \"1,0,0,0,0\"", 1005},
		{"\"step_seconds\": \"4\", \"monster_hunt\": \"1:80\", \"add_money\": \"0,0,0,0,0\"", 0},
		{"\"step_seconds\": \"1\", \"monster_hunt\": \"1:20\", \"stage_id\": \"106\", \"add_money\": \"0,0,0,0,0\"", 0},
	};
	for (const FStep& Step : Steps)
	{
		EXPECT_EQ(PostRequest(Http, IdleSync(Session, Step.Fields), ++Seq), Step.Code) << Step.Fields;
	}
	// Neither a new login nor a server started again gives any back.
	ASSERT_TRUE(LogIn(Http, "guest_idle", ++Seq, Session, Gold));
	EXPECT_EQ(PostRequest(Http, IdleSync(Session, "\"step_seconds\": \"0\", \"monster_hunt\": \"1:2\", \"add_money\": \"0,0,0,0,0\""), ++Seq), 1005);
	EXPECT_EQ(Server.Finish(std::chrono::seconds(30), SIGTERM), 0) << Server.Output();
	FChild Again;
	const int PortAgain = StartServer(Again, 0, CipherKey, "again");
	ASSERT_GT(PortAgain, 0);
	httplib::Client HttpAgain = ClientOf(PortAgain);
	ASSERT_TRUE(LogIn(HttpAgain, "guest_idle", ++Seq, Session, Gold));
	EXPECT_EQ(PostRequest(HttpAgain, IdleSync(Session, "\"step_seconds\": \"0\", \"stage_id\": \"107\", \"add_money\": \"0,0,0,0,0\""), ++Seq), 1005);
	EXPECT_EQ(PostRequest(HttpAgain, IdleSync(Session, "\"step_seconds\": \"5\", \"stage_id\": \"107\", \"add_money\": \"0,0,0,0,0\""), ++Seq), 0);
	EXPECT_EQ(Again.Finish(std::chrono::seconds(30), SIGTERM), 0) << Again.Output();
	EXPECT_NE(Again.Output().find("a stage the play time has not cleared the way to"), std::string::npos) << Again.Output();
}

TEST_F(GameServerProgramTest, AFolderTheServerCannotWriteStopsItsStart)
{
	struct FCase
	{
		const char* Name;
		// Makes the data folder unwritable; false when this user cannot be kept from writing.
		bool (*Make)(const fs::path& Data);
	};
	const FCase Cases[] = {
		{"a file where the databases' folder goes",
			[](const fs::path& Data)
			{
				fs::create_directories(Data);
				std::ofstream(Data / "SaveGames") << "not a folder";
				return true;
			}},
		{"a read-only folder",
			[](const fs::path& Data)
			{
				fs::create_directories(Data / "SaveGames");
				fs::create_directories(Data / "Logs");
				for (const fs::path& Folder : {Data / "SaveGames", Data / "Logs", Data})
				{
					fs::permissions(Folder, fs::perms::owner_read | fs::perms::owner_exec);
				}
				// The superuser writes through the permissions.
				return geteuid() != 0;
			}},
	};
	for (const FCase& Case : Cases)
	{
		const fs::path Data = Work / (std::string("data-") + std::to_string(&Case - Cases));
		if (!Case.Make(Data))
		{
			continue;
		}
		FChild Server;
		ASSERT_TRUE(Server.Start({AW_SERVER_PROGRAM_FILE, "--root", AwTest::SourceRoot().string(), "--data", Data.string(), "--port", "0",
			"--clock", RunClock}, Work / "server.out", CipherKey));
		EXPECT_EQ(Server.Finish(std::chrono::seconds(60)), 1) << Case.Name;
		const std::string Out = Server.Output();
		EXPECT_NE(Out.find("cannot start: the folder"), std::string::npos) << Case.Name << Out;
		EXPECT_EQ(Out.find("listening on"), std::string::npos) << Case.Name << Out;
		fs::permissions(Data, fs::perms::owner_all, fs::perm_options::add);
	}
}

TEST_F(GameServerProgramTest, ARecordLackingAFieldTheGameNeedsIsRefusedAndKeptAsItIs)
{
	FChild Server;
	const int Port = StartServer(Server, 0, CipherKey, "server");
	ASSERT_GT(Port, 0);
	{
		httplib::Client Http = ClientOf(Port);
		ASSERT_EQ(PostRequest(Http, "{\"action\": 1000, \"UserKey\": \"guest_kept\", \"NickName\": \"Kept\"}", 1), 0);
		std::string Session;
		long long Gold = 0;
		ASSERT_TRUE(LogIn(Http, "guest_kept", 2, Session, Gold));
		ASSERT_EQ(PostRequest(Http, IdleSync(Session, "\"step_seconds\": \"30\", \"monster_hunt\": \"1:20\", \"stage_id\": \"102\", \"add_money\": \"0,0,0,0,0\""), 3), 0);
	}
	ASSERT_EQ(Server.Finish(std::chrono::seconds(30), SIGTERM), 0) << Server.Output();
	const fs::path File = Work / "server" / "SaveGames" / "guest_kept_DBServerV2.sav";
	const std::string Whole = ReadAll(File);

	// Each field left out of a record sealed as it was written (its line, after the part it is in).
	struct FLeftOut
	{
		const char* Part;
		const char* Field;
	};
	const FLeftOut LeftOut[] = {{"\"PlayerInfo_\"", "\"NickName\": \"Kept\","}, {"\"Money\"", "\"Level\": "},
		{"\"ContentInfo_\"", "\"LastPlayStageID\": 102,"}, {"\"MoneyKindCount_\"", "\"GOLD\": "},
		{"\"AwakenStageInfo\"", "\"ClearGrade\": "}, {"\"IdleSyncPlayedTicks_\"", "\"IdleSyncPlayedTicks_\": "}};
	for (const FLeftOut& Left : LeftOut)
	{
		const char* const Field = Left.Field;
		std::string Text = Whole;
		const size_t At = Text.find(Field, Text.find(Left.Part));
		ASSERT_NE(At, std::string::npos) << Field << " in " << Whole.substr(0, 3000);
		const size_t LineStart = Text.rfind('\n', At);
		Text.erase(LineStart, Text.find('\n', At) - LineStart);
		// The last member of its object leaves the one before it without a comma after it.
		const size_t Next = Text.find_first_not_of(" \t\n", LineStart);
		const size_t Before = Text.find_last_not_of(" \t\n", LineStart);
		if (Next != std::string::npos && Text[Next] == '}' && Before != std::string::npos && Text[Before] == ',')
		{
			Text.erase(Before, 1);
		}
		const std::string Sealed = OfflineDatabase::SealText(FString(Text)).GetStd();
		std::ofstream(File, std::ios::binary | std::ios::trunc) << Sealed;

		FChild Again;
		const int PortAgain = StartServer(Again, 0, CipherKey, "again");
		ASSERT_GT(PortAgain, 0);
		httplib::Client Http = ClientOf(PortAgain);
		// Neither the login nor a creation over it (the nickname flow) is answered, and the file stays.
		std::string Session;
		long long Gold = 0;
		EXPECT_FALSE(LogIn(Http, "guest_kept", 10, Session, Gold)) << Field;
		EXPECT_NE(PostRequest(Http, "{\"action\": 1000, \"UserKey\": \"guest_kept\", \"NickName\": \"Other\"}", 11), 0) << Field;
		EXPECT_EQ(Again.Finish(std::chrono::seconds(30), SIGTERM), 0) << Again.Output();
		EXPECT_EQ(ReadAll(File), Sealed) << Field;
		EXPECT_NE(Again.Output().find("fields are missing"), std::string::npos) << Field << Again.Output();
	}
}

TEST_F(GameServerProgramTest, ManyPlayersBehindOneAddressAllLogInBesideItsIdleConnections)
{
	constexpr int NumPlayers = 40;
	// A connection the server refuses and closes is a failed login here, not the end of the tests.
	signal(SIGPIPE, SIG_IGN);
	FChild Server;
	const int Port = StartServer(Server, 0, CipherKey, "server", {"--new-accounts-per-address", "0"});
	ASSERT_GT(Port, 0);
	{
		httplib::Client Http = ClientOf(Port);
		for (int Index = 0; Index < NumPlayers; ++Index)
		{
			ASSERT_EQ(PostRequest(Http, "{\"action\": 1000, \"UserKey\": \"crowd_" + std::to_string(Index) + "\", \"NickName\": \"C" +
				std::to_string(Index) + "\"}", 1), 0) << Index;
		}
	}
	// The address holds the connections of its bound open and idle, and then its players all log
	// in at once, each on a connection of its own.
	std::vector<int> Idle;
	for (int Index = 0; Index < 16; ++Index)
	{
		const int Socket = ConnectFrom("127.0.0.1", Port);
		ASSERT_GE(Socket, 0);
		Idle.push_back(Socket);
	}
	std::this_thread::sleep_for(std::chrono::milliseconds(200));
	std::vector<int> Codes(NumPlayers, 1);
	std::vector<std::thread> Threads;
	for (int Index = 0; Index < NumPlayers; ++Index)
	{
		Threads.emplace_back([&Codes, Index, Port]
			{
				httplib::Client Http = ClientOf(Port);
				Codes[size_t(Index)] = PostRequest(Http, "{\"action\": 1010, \"UserKey\": \"crowd_" + std::to_string(Index) + "\"}", 2);
			});
	}
	for (std::thread& Thread : Threads)
	{
		Thread.join();
	}
	for (const int Socket : Idle)
	{
		close(Socket);
	}
	EXPECT_EQ(std::count(Codes.begin(), Codes.end(), 0), NumPlayers) << "a login answered " << *std::min_element(Codes.begin(), Codes.end())
		<< "\n" << Server.Output();
	EXPECT_EQ(Server.Finish(std::chrono::seconds(30), SIGTERM), 0) << Server.Output();
	EXPECT_EQ(Server.Output().find("too many connections from this address"), std::string::npos) << Server.Output();
}

TEST_F(GameServerProgramTest, PlayersWhoConnectWhileTheServerTakesNoneWaitInItsQueueAndAreAllAnswered)
{
	constexpr int NumPlayers = 40;
	signal(SIGPIPE, SIG_IGN);
	FChild Server;
	const int Port = StartServer(Server, 0, CipherKey, "server", {"--new-accounts-per-address", "0"});
	ASSERT_GT(Port, 0);
	// Held still, the server takes no connection: a machine too busy to run it holds it so. Its
	// players connect meanwhile, each sending its whole request (a new account).
	ASSERT_EQ(kill(Server.Pid, SIGSTOP), 0);
	std::vector<int> Sockets;
	for (int Index = 0; Index < NumPlayers; ++Index)
	{
		const int Socket = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
		ASSERT_GE(Socket, 0);
		sockaddr_in Address{};
		Address.sin_family = AF_INET;
		Address.sin_port = htons(uint16_t(Port));
		Address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
		const int Connected = connect(Socket, reinterpret_cast<sockaddr*>(&Address), sizeof(Address));
		ASSERT_TRUE(Connected == 0 || errno == EINPROGRESS) << std::strerror(errno);
		Sockets.push_back(Socket);
	}
	int NumConnected = 0;
	std::vector<bool> Sent(NumPlayers, false);
	const auto Deadline = FClock::now() + std::chrono::milliseconds(1500);
	for (int Index = 0; Index < NumPlayers; ++Index)
	{
		const int Socket = Sockets[size_t(Index)];
		const int LeftMs = int(std::max<long long>(0, std::chrono::duration_cast<std::chrono::milliseconds>(Deadline - FClock::now()).count()));
		pollfd Poll{Socket, POLLOUT, 0};
		int Error = 0;
		socklen_t Len = sizeof(Error);
		if (poll(&Poll, 1, LeftMs) == 1 && getsockopt(Socket, SOL_SOCKET, SO_ERROR, &Error, &Len) == 0 && Error == 0)
		{
			++NumConnected;
			const std::string Body = FormBody("{\"action\": 1000, \"UserKey\": \"queued_" + std::to_string(NumConnected) + "\", \"NickName\": \"Q" +
				std::to_string(NumConnected) + "\"}", 1);
			const std::string Request = "POST /Main.php HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
				"Content-Type: application/x-www-form-urlencoded; charset=UTF-8\r\nContent-Length: " + std::to_string(Body.size()) + "\r\n\r\n" + Body;
			Sent[size_t(Index)] = send(Socket, Request.data(), Request.size(), MSG_NOSIGNAL) == ssize_t(Request.size());
		}
	}
	EXPECT_EQ(NumConnected, NumPlayers) << "the connections past the server's queue were dropped";
	ASSERT_EQ(kill(Server.Pid, SIGCONT), 0);

	// Once it runs again it answers every one of them.
	std::vector<int> Codes;
	for (int Index = 0; Index < NumPlayers; ++Index)
	{
		const int Socket = Sockets[size_t(Index)];
		std::string Reply;
		char Buffer[4096];
		pollfd Poll{Socket, POLLIN, 0};
		while (Sent[size_t(Index)] && poll(&Poll, 1, 20000) == 1)
		{
			const ssize_t Got = recv(Socket, Buffer, sizeof(Buffer), 0);
			if (Got <= 0)
			{
				break;
			}
			Reply.append(Buffer, size_t(Got));
		}
		close(Socket);
		const size_t BodyAt = Reply.find("\r\n\r\n");
		FServerAnswer Answer;
		Codes.push_back(Reply.rfind("HTTP/1.1 ", 0) != 0 || BodyAt == std::string::npos ? -1000
			: ReadAnswer(std::atoi(Reply.c_str() + 9), Reply.substr(BodyAt + 4), Answer));
	}
	EXPECT_EQ(std::count(Codes.begin(), Codes.end(), 0), NumPlayers) << "an answer was " << *std::min_element(Codes.begin(), Codes.end())
		<< "\n" << Server.Output();
	EXPECT_EQ(Server.Finish(std::chrono::seconds(30), SIGTERM), 0) << Server.Output();
}

namespace
{
	// The gold of the record a refresh (1100) answers; -1 when it is refused.
	long long RefreshedGold(httplib::Client& Http, const std::string& Session, int Seq)
	{
		FServerAnswer Answer;
		const TSharedPtr<FJsonObject>* Info = nullptr;
		if (PostForAnswer(Http, "{\"action\": 1100, \"PlayerID\": \"111\", \"SessionID\": \"" + Session + "\"}", Seq, Answer) != 0 || !Answer.Payload ||
			!Answer.Payload->TryGetObjectField(TEXT("player_info"), Info))
		{
			return -1;
		}
		const std::string Money = (*Info)->GetStringField(TEXT("money")).GetStd();
		return std::atoll(Money.substr(0, Money.find(',')).c_str());
	}
}

TEST_F(GameServerProgramTest, OneMessageIsAppliedOnceUnderAnySeqAndNoNumberLocksTheAccountOut)
{
	FChild Server;
	const int Port = StartServer(Server, 0, CipherKey, "server1");
	ASSERT_GT(Port, 0);
	std::string Session;
	long long Gold = 0;
	int Seq = 0;
	std::string Sync;
	int Applied = 0;
	{
		httplib::Client Http = ClientOf(Port);
		ASSERT_EQ(PostRequest(Http, "{\"action\": 1000, \"UserKey\": \"seq_player\", \"NickName\": \"Seq\"}", ++Seq), 0);
		FServerAnswer Login;
		ASSERT_EQ(PostForAnswer(Http, "{\"action\": 1010, \"UserKey\": \"seq_player\"}", ++Seq, Login), 0);
		EXPECT_EQ(Login.SessionSeq, 1) << "a login starts the count afresh";
		ASSERT_TRUE(Login.Payload);
		Session = Login.Payload->GetStringField(TEXT("session_id")).GetStd();
		Seq = 0;
		Gold = RefreshedGold(Http, Session, ++Seq);
		ASSERT_GE(Gold, 0);
		// One idle sync, then the very same message under each of the next fifty numbers: a copy
		// is told by what it says, not by the number outside it.
		Sync = "{\"action\": 2000, \"PlayerID\": \"111\", \"SessionID\": \"" + Session +
			"\", \"step_seconds\": 60, \"monster_hunt\": \"101:3\", \"stage_id\": \"101\", \"add_money\": \"20,0,0,0,0\"}";
		ASSERT_EQ(PostRequest(Http, Sync, ++Seq), 0);
		Applied = Seq;
		for (int Copy = 1; Copy <= 50; ++Copy)
		{
			EXPECT_EQ(PostRequest(Http, Sync, ++Seq), 1005) << Copy;
		}
		EXPECT_EQ(RefreshedGold(Http, Session, ++Seq), Gold + 20);
		// A number far ahead of the session's count is refused, and the count goes on from where it was.
		EXPECT_EQ(PostRequest(Http, Sync, 2147483646), -1);
		EXPECT_EQ(PostRequest(Http, "{\"action\": 1100, \"PlayerID\": \"111\", \"SessionID\": \"" + Session + "\"}", Seq + 1 + 10000), -1);
		EXPECT_EQ(RefreshedGold(Http, Session, ++Seq), Gold + 20) << "the account is not locked out";
		// The copies changed nothing: the idle sync is still the last change, and its resend (its
		// number and message) is answered again, and applied once.
		FServerAnswer Resend;
		EXPECT_EQ(PostForAnswer(Http, Sync, Applied, Resend), 0);
		EXPECT_EQ(Resend.SessionSeq, Applied + 1);
		EXPECT_EQ(RefreshedGold(Http, Session, ++Seq), Gold + 20);
	}
	// Killed: nothing but the log and the account files are left of the session.
	Server.Finish(std::chrono::seconds(10), SIGKILL);
	FChild Again;
	ASSERT_EQ(StartServer(Again, Port, CipherKey, "server2"), Port);
	{
		httplib::Client Http = ClientOf(Port);
		const std::string Other = "{\"action\": 2000, \"PlayerID\": \"111\", \"SessionID\": \"" + Session +
			"\", \"step_seconds\": 60, \"monster_hunt\": \"101:3\", \"stage_id\": \"101\", \"add_money\": \"30,0,0,0,0\"}";
		// The session goes on after the kill (the game's next number is a little past the last
		// change's, which is all the server kept), and its copies stay copies.
		const int Next0 = Applied + 60;
		int Next = Next0;
		ASSERT_EQ(PostRequest(Http, Other, Next), 0) << Again.Output();
		EXPECT_EQ(PostRequest(Http, Sync, ++Next), 1005);
		// Killed again before the answer of the last change could leave, as far as the game knows:
		// its resend to the server started again gets the answer it would have had.
		Again.Finish(std::chrono::seconds(10), SIGKILL);
		FChild Third;
		ASSERT_EQ(StartServer(Third, Port, CipherKey, "server3"), Port);
		httplib::Client Back = ClientOf(Port);
		// A session of the key that the account's database does not name is no session.
		const std::string Forged = "0123456789abcdef0123456789abcdef-seq_player";
		EXPECT_EQ(PostRequest(Back, "{\"action\": 1100, \"PlayerID\": \"111\", \"SessionID\": \"" + Forged + "\"}", Next0 + 5), -1);
		FServerAnswer Resend;
		EXPECT_EQ(PostForAnswer(Back, Other, Next0, Resend), 0) << Third.Output();
		EXPECT_EQ(Resend.SessionSeq, Next0 + 1);
		EXPECT_EQ(RefreshedGold(Back, Session, Resend.SessionSeq), Gold + 50) << "each change counted once";
		// A login starts a fresh count, however far the last one went.
		FServerAnswer Login;
		ASSERT_EQ(PostForAnswer(Back, "{\"action\": 1010, \"UserKey\": \"seq_player\"}", 2000000000, Login), 0);
		EXPECT_EQ(Login.SessionSeq, 1);
		EXPECT_EQ(Third.Finish(std::chrono::seconds(30), SIGTERM), 0) << Third.Output();
	}
}

namespace
{
	// A dungeon enter (2700) or leave (2710) of the session as the game sends it.
	std::string DungeonRequest(const std::string& Session, int Action, int Type, int Stage, const std::string& Fields = "")
	{
		return "{\"action\": " + std::to_string(Action) + ", \"PlayerID\": \"111\", \"SessionID\": \"" + Session + "\", \"type\": " +
			std::to_string(Type) + ", \"id\": " + std::to_string(Stage) + (Fields.empty() ? "" : ", " + Fields) + "}";
	}
	std::string Leave(const std::string& Session, int Type, int Stage, const std::string& Damage)
	{
		return DungeonRequest(Session, 2710, Type, Stage, "\"victory\": 1, \"total_damage\": \"" + Damage + "\"");
	}
	// A new account logged in on its own session; its gold, -1 when a step failed.
	long long NewAccount(httplib::Client& Http, const std::string& Key, int& Seq, std::string& Session)
	{
		long long Ignored = 0;
		if (PostRequest(Http, "{\"action\": 1000, \"UserKey\": \"" + Key + "\", \"NickName\": \"" + Key + "\"}", ++Seq) != 0 ||
			!LogIn(Http, Key, ++Seq, Session, Ignored))
		{
			return -1;
		}
		return RefreshedGold(Http, Session, ++Seq);
	}
	// The gold of a "rewards" answer ("<gold item>:<amount>" first); -1 without one.
	long long RewardedGold(const FServerAnswer& Answer)
	{
		if (!Answer.Payload)
		{
			return -1;
		}
		const std::string Rewards = Answer.Payload->GetStringField(TEXT("rewards")).GetStd();
		for (size_t At = 0; At < Rewards.size();)
		{
			const size_t End = std::min(Rewards.find(',', At), Rewards.size());
			const std::string Entry = Rewards.substr(At, End - At);
			if (Entry.rfind("6002:", 0) == 0)
			{
				return std::atoll(Entry.substr(5).c_str());
			}
			At = End + 1;
		}
		return -1;
	}
}

TEST_F(GameServerProgramTest, ClaimedDamageIsPaidOnlyWithinWhatTheAccountsOwnHeroCanDeal)
{
	constexpr int Gold = 3, WorldBoss = 4;
	constexpr int GoldStage = 400000, WorldBossStage = 200000;
	FChild Server;
	const int Port = StartServer(Server, 0, CipherKey, "server");
	ASSERT_GT(Port, 0);
	httplib::Client Http = ClientOf(Port);
	int Seq = 0;
	std::string Session;
	long long Held = NewAccount(Http, "guest_reach", Seq, Session);
	ASSERT_GE(Held, 0);

	// A fresh level-1 account's day of gold tickets, each run claiming a thousand times the last:
	// every claim is far past what its hero deals in a minute, and none pays.
	for (const char* Damage : {"10000000", "10000000000", "10000000000000", "10000000000000000", "10000000000000000000", "10000000000000000000000"})
	{
		EXPECT_EQ(PostRequest(Http, DungeonRequest(Session, 2700, Gold, GoldStage), ++Seq), 0) << Damage;
		EXPECT_EQ(PostRequest(Http, Leave(Session, Gold, GoldStage, Damage), ++Seq), -1) << Damage;
	}
	EXPECT_EQ(RefreshedGold(Http, Session, ++Seq), Held) << "no claim paid";
	EXPECT_EQ(PostRequest(Http, DungeonRequest(Session, 2700, Gold, GoldStage), ++Seq), 1) << "the day's tickets are spent";

	// The world boss is held to the same bound: three minutes of a new hero are far from 10^12, and
	// a claim it can deal is paid its phase.
	ASSERT_EQ(PostRequest(Http, DungeonRequest(Session, 2700, WorldBoss, WorldBossStage), ++Seq), 0);
	EXPECT_EQ(PostRequest(Http, Leave(Session, WorldBoss, WorldBossStage, "1000000000000"), ++Seq), -1);
	EXPECT_EQ(RefreshedGold(Http, Session, ++Seq), Held);
	FServerAnswer Paid;
	EXPECT_EQ(PostForAnswer(Http, Leave(Session, WorldBoss, WorldBossStage, "1000"), ++Seq, Paid), 0);
	const long long PhaseGold = RewardedGold(Paid);
	EXPECT_GT(PhaseGold, 0);
	EXPECT_EQ(RefreshedGold(Http, Session, ++Seq), Held + PhaseGold);

	// A gold run within reach, on an account with its tickets, is paid its rank.
	Held = NewAccount(Http, "guest_fair", Seq, Session);
	ASSERT_GE(Held, 0);
	ASSERT_EQ(PostRequest(Http, DungeonRequest(Session, 2700, Gold, GoldStage), ++Seq), 0);
	FServerAnswer Rank;
	EXPECT_EQ(PostForAnswer(Http, Leave(Session, Gold, GoldStage, "500"), ++Seq, Rank), 0);
	ASSERT_TRUE(Rank.Payload);
	EXPECT_EQ(Rank.Payload->GetIntegerField(TEXT("clear_level")), 1);
	const long long RankGold = RewardedGold(Rank);
	EXPECT_GT(RankGold, 0);
	EXPECT_EQ(RefreshedGold(Http, Session, ++Seq), Held + RankGold);

	EXPECT_EQ(Server.Finish(std::chrono::seconds(30), SIGTERM), 0) << Server.Output();
	const std::string Out = Server.Output();
	EXPECT_NE(Out.find("dungeon leave refused: a gold dungeon run claims 10000000000000000000000 damage; the hero can deal"), std::string::npos) << Out;
	EXPECT_NE(Out.find("dungeon leave refused: a world boss run claims 1000000000000 damage"), std::string::npos) << Out;
}

TEST_F(GameServerProgramTest, AnIdleSyncHoldingAFieldOfAKindNoBatchHoldsIsRefused)
{
	FChild Server;
	const int Port = StartServer(Server, 0, CipherKey, "server");
	ASSERT_GT(Port, 0);
	httplib::Client Http = ClientOf(Port);
	int Seq = 0;
	ASSERT_EQ(PostRequest(Http, "{\"action\": 1000, \"UserKey\": \"guest_kinds\", \"NickName\": \"Kinds\"}", ++Seq), 0);
	std::string Session;
	long long Gold = 0;
	ASSERT_TRUE(LogIn(Http, "guest_kinds", ++Seq, Session, Gold));
	const long long Before = RefreshedGold(Http, Session, ++Seq);
	ASSERT_GE(Before, 0);
	// The first login's gold, its attendance reward included, is what the record holds.
	EXPECT_EQ(Gold, Before);
	// Each would read as absent (no play time, no stage, no hunt) and its batch pass as one that
	// claims nothing.
	const struct
	{
		const char* Name;
		const char* Fields;
	} Cases[] = {
		{"step_seconds as an object", "\"step_seconds\": {\"seconds\": 900}, \"add_money\": \"0,0,0,0,0\""},
		{"stage_id as an object", "\"step_seconds\": \"0\", \"stage_id\": {\"id\": 105}, \"add_money\": \"0,0,0,0,0\""},
		{"monster_hunt as a list", "\"step_seconds\": \"0\", \"monster_hunt\": [\"1:40\"], \"add_money\": \"0,0,0,0,0\""},
		{"add_money as null", "\"step_seconds\": \"0\", \"add_money\": null"},
		{"skill_equip as a text", "\"step_seconds\": \"0\", \"skill_equip\": \"1\", \"add_money\": \"0,0,0,0,0\""},
		{"the selected slot of skill_equip as a list", "\"step_seconds\": \"0\", \"skill_equip\": {\"select_slot\": [1]}, \"add_money\": \"0,0,0,0,0\""},
		{"booty_reg as an object", "\"step_seconds\": \"0\", \"booty_reg\": {}, \"add_money\": \"0,0,0,0,0\""},
	};
	for (const auto& Case : Cases)
	{
		EXPECT_EQ(PostRequest(Http, IdleSync(Session, Case.Fields), ++Seq), -1) << Case.Name;
	}
	EXPECT_EQ(RefreshedGold(Http, Session, ++Seq), Before) << "nothing was applied";
	// The batch as the game writes it is taken.
	EXPECT_EQ(PostRequest(Http, IdleSync(Session, "\"step_seconds\": \"5\", \"monster_hunt\": \"1:5\", \"add_money\": \"0,0,0,0,0\""), ++Seq), 0);
	EXPECT_EQ(Server.Finish(std::chrono::seconds(30), SIGTERM), 0) << Server.Output();
	EXPECT_NE(Server.Output().find("is of a kind no batch holds"), std::string::npos) << Server.Output();
}

TEST_F(GameServerProgramTest, ALoginWhoseWriteFailsChangesNothingAndTheOpenSessionGoesOn)
{
	// Ways to keep the server from writing its databases once it runs, and to give it back.
	struct FCase
	{
		const char* Name;
		// False when this user cannot be kept from writing so.
		bool (*Lock)(const fs::path& SaveGames);
		void (*Unlock)(const fs::path& SaveGames);
	};
	const FCase Cases[] = {
		{"a read-only folder",
			[](const fs::path& SaveGames)
			{
				fs::permissions(SaveGames, fs::perms::owner_read | fs::perms::owner_exec);
				// The superuser writes through the permissions.
				return geteuid() != 0;
			},
			[](const fs::path& SaveGames) { fs::permissions(SaveGames, fs::perms::owner_all, fs::perm_options::add); }},
		{"a file in the databases' folder's place",
			[](const fs::path& SaveGames)
			{
				fs::rename(SaveGames, fs::path(SaveGames).concat(".away"));
				std::ofstream(SaveGames) << "not a folder";
				return true;
			},
			[](const fs::path& SaveGames)
			{
				fs::remove(SaveGames);
				fs::rename(fs::path(SaveGames).concat(".away"), SaveGames);
			}},
	};
	FChild Server;
	const int Port = StartServer(Server, 0, CipherKey, "server");
	ASSERT_GT(Port, 0);
	httplib::Client Http = ClientOf(Port);
	const fs::path SaveGames = Work / "server" / "SaveGames";
	int Seq = 0;
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		const std::string Key = std::string("guest_locked_") + std::to_string(&Case - Cases);
		ASSERT_EQ(PostRequest(Http, "{\"action\": 1000, \"UserKey\": \"" + Key + "\", \"NickName\": \"Locked\"}", ++Seq), 0);
		std::string Session;
		long long Gold = 0;
		ASSERT_TRUE(LogIn(Http, Key, ++Seq, Session, Gold));
		if (!Case.Lock(SaveGames))
		{
			Case.Unlock(SaveGames);
			continue;
		}
		// A write fails once the log the server appends to is done with (its checkpoint begins the
		// next one every 2 s): logins until one is answered 500. A login answered 0 was written, and
		// its session is the open one.
		int Failed = 0;
		const auto Deadline = FClock::now() + std::chrono::seconds(30);
		while (Failed == 0 && FClock::now() < Deadline)
		{
			FServerAnswer Answer;
			const int Code = PostForAnswer(Http, "{\"action\": 1010, \"UserKey\": \"" + Key + "\"}", ++Seq, Answer);
			if (Code == 0 && Answer.Payload)
			{
				Session = Answer.Payload->GetStringField(TEXT("session_id")).GetStd();
				std::this_thread::sleep_for(std::chrono::milliseconds(250));
				continue;
			}
			Failed = Code;
		}
		Case.Unlock(SaveGames);
		ASSERT_EQ(Failed, -1500) << "a login answered 500 while the folder could not be written";
		// Nothing changed: the session open before it goes on (not a duplicate access, 7001) at its
		// record, and its change is written.
		const long long Before = RefreshedGold(Http, Session, ++Seq);
		EXPECT_GE(Before, 0) << "the open session is answered";
		EXPECT_EQ(PostRequest(Http, IdleSync(Session, "\"step_seconds\": \"4\", \"monster_hunt\": \"1:4\", \"add_money\": \"3,0,0,0,0\""), ++Seq), 0);
		EXPECT_EQ(RefreshedGold(Http, Session, ++Seq), Before + 3);
	}
	EXPECT_EQ(Server.Finish(std::chrono::seconds(30), SIGTERM), 0) << Server.Output();
	EXPECT_NE(Server.Output().find("could not be written"), std::string::npos) << Server.Output();
}

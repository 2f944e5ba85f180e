// Reflected records to JSON and back: the form save games and table rows are stored in.
#include <gtest/gtest.h>

#include <limits>

#include "Engine/Json/Json.h"
#include "Engine/Json/JsonObjectConverter.h"

namespace
{
	AW_ENUM(ETestLogin, uint8, None, Guest, Google, Apple = 7);

	// A value stored as its text, as big amounts are.
	struct FTestAmount
	{
		FString Digits = TEXT("0");
		bool operator==(const FTestAmount& Other) const { return Digits.Equals(Other.Digits, ESearchCase::CaseSensitive); }
	};

	struct FTestPoint
	{
		int32 X = 0;
		int32 Y = 0;
		bool operator==(const FTestPoint& Other) const { return X == Other.X && Y == Other.Y; }
		friend uint32 GetTypeHash(const FTestPoint& P) { return HashCombine(::GetTypeHash(P.X), ::GetTypeHash(P.Y)); }
		AW_REFLECT(X, Y)
	};
}

template <>
struct TReflectAsText<FTestAmount> : std::true_type
{
	static FString ToText(const FTestAmount& V) { return V.Digits; }
	static bool FromText(FTestAmount& V, const FString& S)
	{
		if (S.IsEmpty() || !S.IsNumeric() || S.Contains(TEXT(".")))
		{
			return false;
		}
		V.Digits = S;
		return true;
	}
};

namespace
{
	struct FTestAccount
	{
		ETestLogin LoginType = ETestLogin::None;
		FString GuestKey;
		AW_REFLECT(LoginType, GuestKey)
	};

	struct FTestRecord
	{
		int32 Level = 1;
		uint8 Grade = 2;
		int64 Count = 0;
		uint64 Mask = 0;
		float Rate = 0.5f;
		double Precise = 0.25;
		bool bFlag = false;
		FName Tag = TEXT("Start");
		ETestLogin Login = ETestLogin::Guest;
		FDateTime When = FDateTime(2024, 5, 1);
		FTestAmount Gold;
		FTestAccount Account;
		TArray<int32> Slots = {0, 0, 0, 0};
		TSet<FString> Names;
		TMap<int32, FTestAccount> ByID;
		TMap<ETestLogin, double> ByLogin;
		TMap<FTestPoint, FString> ByPoint;
		AW_REFLECT(Level, Grade, Count, Mask, Rate, Precise, bFlag, Tag, Login, When, Gold, Account, Slots, Names, ByID, ByLogin, ByPoint)
	};

	TSharedPtr<FJsonObject> Parse(const FString& Text)
	{
		TSharedPtr<FJsonObject> Object;
		EXPECT_TRUE(FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(Text), Object)) << *Text;
		return Object ? Object : MakeShared<FJsonObject>();
	}

	class UTestSave : public UObject
	{
		AW_CLASS(UTestSave, UObject)
	public:
		float AutoSaveInterval = 10.0f;
		AW_REFLECT(AutoSaveInterval)
	};

	class UTestAccountSave : public UTestSave
	{
		AW_CLASS(UTestAccountSave, UTestSave)
	public:
		FTestAccount AccountInfo_;
		bool TermsOfUse_ = false;
		TObjectPtr<UObject> Owner;
		AW_REFLECT_DERIVED(UTestSave, AccountInfo_, TermsOfUse_, Owner)
	};
}

TEST(JsonObjectConverter, WritesEveryFieldInOrder)
{
	FTestRecord Record;
	Record.Count = 637500000000000001LL;
	Record.Mask = std::numeric_limits<uint64>::max();
	Record.Gold.Digits = TEXT("123456789012345678901234567890");
	Record.Account.LoginType = ETestLogin::Apple;
	Record.Account.GuestKey = TEXT("k");
	Record.Names.Add(TEXT("a"));
	Record.ByID.Add(5, FTestAccount{ETestLogin::Google, TEXT("g")});
	Record.ByLogin.Add(ETestLogin::Guest, 1.5);
	Record.ByLogin.Add(ETestLogin(3), 2.0); // a value without a name
	Record.ByPoint.Add(FTestPoint{1, 2}, TEXT("p"));

	const FString Text = FJsonSerializer::ToCondensedString(FJsonObjectConverter::StructToJsonObject(Record));
	const FString Expected = FString::Printf(
		TEXT("{\"Level\":1,\"Grade\":2,\"Count\":637500000000000001,\"Mask\":18446744073709551615,\"Rate\":0.5,\"Precise\":0.25,"
			 "\"bFlag\":false,\"Tag\":\"Start\",\"Login\":\"Guest\",\"When\":%lld,\"Gold\":\"123456789012345678901234567890\","
			 "\"Account\":{\"LoginType\":\"Apple\",\"GuestKey\":\"k\"},\"Slots\":[0,0,0,0],\"Names\":[\"a\"],"
			 "\"ByID\":{\"5\":{\"LoginType\":\"Google\",\"GuestKey\":\"g\"}},\"ByLogin\":{\"Guest\":1.5,\"3\":2},"
			 "\"ByPoint\":[{\"Key\":{\"X\":1,\"Y\":2},\"Value\":\"p\"}]}"),
		static_cast<long long>(FDateTime(2024, 5, 1).GetTicks()));
	EXPECT_EQ(Text.GetStd(), Expected.GetStd());

	// And back, through the text, to an equal record.
	FTestRecord Again;
	FJsonReadReport Report;
	FJsonObjectConverter::JsonObjectToStruct(*Parse(Text), Again, &Report);
	EXPECT_TRUE(Report.IsClean());
	EXPECT_EQ(Again.Count, Record.Count);
	EXPECT_EQ(Again.Mask, Record.Mask);
	EXPECT_EQ(Again.When, Record.When);
	EXPECT_EQ(Again.Gold, Record.Gold);
	EXPECT_EQ(Again.Account.LoginType, ETestLogin::Apple);
	EXPECT_EQ(Again.ByID.FindChecked(5).GuestKey.GetStd(), "g");
	EXPECT_EQ(Again.ByLogin.Num(), 2);
	EXPECT_DOUBLE_EQ(Again.ByLogin.FindChecked(ETestLogin(3)), 2.0);
	EXPECT_EQ(Again.ByPoint.FindChecked(FTestPoint{1, 2}).GetStd(), "p");
}

TEST(JsonObjectConverter, MissingFieldsKeepDefaultsAndUnknownOnesAreDropped)
{
	FTestRecord Record;
	Record.Level = 40;
	FJsonReadReport Report;
	FJsonObjectConverter::JsonObjectToStruct(
		*Parse(TEXT("{\"grade\": 9, \"Removed\": 1, \"Account\": {\"GuestKey\": \"x\", \"Old\": true}, \"Slots\": [7]}")), Record, &Report);
	EXPECT_EQ(Record.Level, 40);
	EXPECT_EQ(Record.Grade, 9);
	EXPECT_EQ(Record.Account.LoginType, ETestLogin::None);
	EXPECT_EQ(Record.Account.GuestKey.GetStd(), "x");
	EXPECT_EQ(Record.Slots, (TArray<int32>{7}));
	EXPECT_EQ(Record.Tag, FName(TEXT("Start")));
	EXPECT_EQ(Report.UnknownFields, (TArray<FString>{TEXT("Account.Old"), TEXT("Removed")}));
	EXPECT_TRUE(Report.Problems.IsEmpty());
}

TEST(JsonObjectConverter, CoercesLikeTheEngine)
{
	struct FCase
	{
		const char* Json;
		std::function<bool(const FTestRecord&)> Check;
		bool bProblem;
	};
	const FCase Cases[] = {
		{"{\"Level\": \"12\"}", [](const FTestRecord& R) { return R.Level == 12; }, false},
		{"{\"Level\": 3.9}", [](const FTestRecord& R) { return R.Level == 3; }, false},
		{"{\"Level\": -3.9}", [](const FTestRecord& R) { return R.Level == -3; }, false},
		{"{\"Level\": 1e20}", [](const FTestRecord& R) { return R.Level == std::numeric_limits<int32>::max(); }, false},
		{"{\"Level\": true}", [](const FTestRecord& R) { return R.Level == 1; }, false},
		{"{\"Level\": \"abc\"}", [](const FTestRecord& R) { return R.Level == 1; }, true},
		{"{\"Level\": [1]}", [](const FTestRecord& R) { return R.Level == 1; }, true},
		{"{\"Level\": null}", [](const FTestRecord& R) { return R.Level == 1; }, false},
		{"{\"Grade\": -5}", [](const FTestRecord& R) { return R.Grade == 0; }, false},
		{"{\"Grade\": 300}", [](const FTestRecord& R) { return R.Grade == 255; }, false},
		{"{\"Count\": \"9007199254740993\"}", [](const FTestRecord& R) { return R.Count == 9007199254740993LL; }, false},
		{"{\"Rate\": \"2.5\"}", [](const FTestRecord& R) { return R.Rate == 2.5f; }, false},
		{"{\"Rate\": 1e300}", [](const FTestRecord& R) { return R.Rate == std::numeric_limits<float>::max(); }, false},
		{"{\"bFlag\": \"yes\"}", [](const FTestRecord& R) { return R.bFlag; }, false},
		{"{\"bFlag\": 2}", [](const FTestRecord& R) { return R.bFlag; }, false},
		{"{\"Tag\": 5}", [](const FTestRecord& R) { return R.Tag == FName(TEXT("5")); }, false},
		{"{\"Login\": \"apple\"}", [](const FTestRecord& R) { return R.Login == ETestLogin::Apple; }, false},
		{"{\"Login\": \"ETestLogin::Google\"}", [](const FTestRecord& R) { return R.Login == ETestLogin::Google; }, false},
		{"{\"Login\": 2}", [](const FTestRecord& R) { return R.Login == ETestLogin::Google; }, false},
		{"{\"Login\": \"Sword\"}", [](const FTestRecord& R) { return R.Login == ETestLogin::Guest; }, true},
		{"{\"Gold\": 12345678901234567890123}", [](const FTestRecord& R) { return R.Gold.Digits == FString("12345678901234567890123"); }, false},
		{"{\"Gold\": \"1.5\"}", [](const FTestRecord& R) { return R.Gold.Digits == FString("0"); }, true},
		{"{\"Account\": 3}", [](const FTestRecord& R) { return R.Account.GuestKey.IsEmpty(); }, true},
		{"{\"Slots\": {\"a\": 1}}", [](const FTestRecord& R) { return R.Slots.Num() == 4; }, true},
		{"{\"Slots\": [1, \"x\", 3]}", [](const FTestRecord& R) { return R.Slots == TArray<int32>{1, 0, 3}; }, true},
		{"{\"Names\": [\"a\", \"A\", \"b\"]}", [](const FTestRecord& R) { return R.Names.Num() == 2; }, false},
		{"{\"ByID\": {\"7\": {}, \"x\": {}}}", [](const FTestRecord& R) { return R.ByID.Num() == 1 && R.ByID.Contains(7); }, true},
		{"{\"ByID\": [{\"Key\": 4, \"Value\": {\"GuestKey\": \"q\"}}]}", [](const FTestRecord& R) { return R.ByID.FindChecked(4).GuestKey == FString("q"); }, false},
		{"{\"ByLogin\": {\"google\": 1}}", [](const FTestRecord& R) { return R.ByLogin.Contains(ETestLogin::Google); }, false},
		{"{\"ByPoint\": [{\"Key\": {\"X\": 3}}, 5]}", [](const FTestRecord& R) { return R.ByPoint.Contains(FTestPoint{3, 0}); }, true},
	};
	for (const FCase& Case : Cases)
	{
		FTestRecord Record;
		FJsonReadReport Report;
		FJsonObjectConverter::JsonObjectToStruct(*Parse(Case.Json), Record, &Report);
		EXPECT_TRUE(Case.Check(Record)) << Case.Json;
		EXPECT_EQ(!Report.Problems.IsEmpty(), Case.bProblem) << Case.Json;
	}
}

TEST(JsonObjectConverter, ObjectsUseTheirReflectedFieldsBasesFirst)
{
	UTestAccountSave* Save = NewObject<UTestAccountSave>();
	Save->AccountInfo_.GuestKey = TEXT("guest");
	Save->TermsOfUse_ = true;
	Save->Owner = Save;
	const TSharedPtr<FJsonObject> Json = FJsonObjectConverter::ObjectToJsonObject(Save);
	EXPECT_EQ(FJsonSerializer::ToCondensedString(Json).GetStd(),
		"{\"AutoSaveInterval\":10,\"AccountInfo_\":{\"LoginType\":\"None\",\"GuestKey\":\"guest\"},\"TermsOfUse_\":true,\"Owner\":\""
			+ Save->GetPathName().GetStd() + "\"}");

	UTestAccountSave* Loaded = NewObject<UTestAccountSave>();
	Json->SetNumberField(TEXT("AutoSaveInterval"), 0);
	FJsonObjectConverter::JsonObjectToObject(*Json, Loaded);
	EXPECT_EQ(Loaded->AutoSaveInterval, 0.0f);
	EXPECT_EQ(Loaded->AccountInfo_.GuestKey.GetStd(), "guest");
	EXPECT_TRUE(Loaded->TermsOfUse_);
	EXPECT_EQ(Loaded->Owner.Get(), nullptr);
	FObjectSystem::Shutdown();
}

namespace
{
	// Field names alike but for case: a JSON object keeps one member of the two.
	struct FTestCaseTwins
	{
		int32 Value = 1;
		FString value = TEXT("second");
		AW_REFLECT(Value, value)
	};

	struct FTestEverything
	{
		FTestRecord Record;
		TArray<FTestAccount> Accounts;
		TArray<TArray<double>> Grid;
		TArray<FString> Texts;
		TArray<uint8> Flags;
		TMap<FString, int64> ByText;
		TMap<FName, int32> ByName;
		TMap<uint64, FTestPoint> ByBig;
		TSet<int32> Seen;
		FTestCaseTwins Twins;
		float Single = 0.1f;
		AW_REFLECT(Record, Accounts, Grid, Texts, Flags, ByText, ByName, ByBig, Seen, Twins, Single)
	};

	// The document's text as the converted object gives it and as the writer gives it straight.
	template <typename FPolicy, typename T>
	void ExpectSameText(const T& Record, const char* Case)
	{
		FString FromObject;
		FJsonSerializer::Serialize(FJsonObjectConverter::StructToJsonObject(Record), TJsonWriterFactory<TCHAR, FPolicy>::Create(&FromObject));
		FString Straight;
		TJsonWriter<TCHAR, FPolicy> Writer(&Straight);
		FJsonObjectConverter::WriteStruct(Record, Writer);
		EXPECT_TRUE(Writer.Close()) << Case;
		EXPECT_EQ(Straight.GetStd(), FromObject.GetStd()) << Case;
	}
}

TEST(JsonObjectConverter, WritingStraightGivesTheObjectsTextByteForByte)
{
	struct FCase
	{
		const char* Name;
		std::function<void(FTestEverything&)> Fill;
	};
	const double Inf = std::numeric_limits<double>::infinity();
	const FCase Cases[] = {
		{"defaults", [](FTestEverything&) {}},
		{"numbers at their edges", [&](FTestEverything& E)
			{
				E.Record.Level = std::numeric_limits<int32>::min();
				E.Record.Count = (int64(1) << 53) + 1;
				E.Record.Mask = std::numeric_limits<uint64>::max();
				E.Record.Rate = -0.0f;
				E.Record.Precise = 1.0 / 3.0;
				E.Single = 3.4e38f;
				E.Grid = {{}, {0.1, -2.5e-300, 1e300, Inf, -Inf, std::nan("")}, {-0.0, 123456789012345678.0, 5e-324}};
				E.ByBig.Add(std::numeric_limits<uint64>::max(), FTestPoint{-1, 2});
				E.ByBig.Add(0, FTestPoint{});
				E.Seen = {3, -7, 1 << 30};
			}},
		{"text to escape", [](FTestEverything& E)
			{
				E.Texts = {FString(), TEXT("quote \" and \\ back"), TEXT("lines\n\r\ttabs\b\f"), FString(std::string("\x01\x1f\x7f", 3)),
					TEXT("utf-8 \xc3\xa9\xe2\x82\xac")};
				E.Record.Tag = FName(TEXT("Tag \"x\""));
				E.Record.Account.GuestKey = TEXT("k\\\"");
				E.ByText.Add(TEXT("key \"1\"\n"), -1);
				E.ByText.Add(FString(), 9007199254740993LL);
			}},
		{"containers inside containers", [](FTestEverything& E)
			{
				E.Accounts = {FTestAccount{ETestLogin::Apple, TEXT("a")}, FTestAccount{ETestLogin(200), TEXT("b")}};
				E.Flags = {1, 0, 255};
				E.Record.Names = {TEXT("n1"), TEXT("n2")};
				E.Record.ByID.Add(-4, FTestAccount{});
				E.Record.ByLogin.Add(ETestLogin::Apple, 0.5);
				E.Record.ByLogin.Add(ETestLogin(99), -1.0);
				E.Record.ByPoint.Add(FTestPoint{3, 4}, TEXT("q"));
				E.ByName.Add(FName(TEXT("Alpha")), 1);
				E.ByName.Add(FName(TEXT("Beta")), 2);
				// A name alike but for case: one member of the two is kept.
				E.ByName.Add(FName(TEXT("ALPHA")), 3);
			}},
	};
	for (const FCase& Case : Cases)
	{
		FTestEverything Record;
		Case.Fill(Record);
		ExpectSameText<TPrettyJsonPrintPolicy<TCHAR>>(Record, Case.Name);
		ExpectSameText<TCondensedJsonPrintPolicy<TCHAR>>(Record, Case.Name);
	}

	// An object's fields, its bases' first, as a save writes them.
	UTestAccountSave* Save = NewObject<UTestAccountSave>();
	Save->AccountInfo_ = FTestAccount{ETestLogin::Google, TEXT("guest\t1")};
	Save->Owner = Save;
	FString FromObject;
	FJsonSerializer::Serialize(FJsonObjectConverter::ObjectToJsonObject(Save), TJsonWriterFactory<>::Create(&FromObject));
	FString Straight;
	TJsonWriter<> Writer(&Straight);
	Writer.WriteObjectStart();
	FJsonObjectConverter::WriteObjectFields(Save, Writer);
	Writer.WriteObjectEnd();
	EXPECT_EQ(Straight.GetStd(), FromObject.GetStd());
	FObjectSystem::Shutdown();
}

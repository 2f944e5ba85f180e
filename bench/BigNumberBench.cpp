// The number types against GMP, side by side: add, subtract, compare, multiply, divide and decimal
// text both ways at 18, 40, 80 and 160 digits; the display number and the amount against their
// baselines. Ends with a table of ns per operation and the ratio to the reference (the fastest of
// the repetitions; ten repetitions in random order unless the command line says otherwise).
#include <benchmark/benchmark.h>
#include <gmp.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "Ashenwarden/Core/BigInteger.h"
#include "Ashenwarden/Core/QVUnitCount.h"
#include "Ashenwarden/Core/QVUnitInt.h"
#include "Engine/Core/Memory.h"

namespace
{
	// Used twice: registration turns each size into a name such as Add_Ours/18, and the table
	// rebuilds the same names to look the times up, so both must walk this one list.
	const int Sizes[] = {18, 40, 80, 160};

	std::string RandomDigits(std::mt19937_64& Rng, int Digits)
	{
		std::string S;
		// The first digit is 1 to 9, so the text has exactly Digits significant digits and the
		// number is never zero.
		S.push_back(char('1' + Rng() % 9));
		for (int I = 1; I < Digits; ++I)
		{
			S.push_back(char('0' + Rng() % 10));
		}
		return S;
	}

	// One pair of operands and a divisor, each held as text, as FBigInteger and as GMP number, so
	// that both sides work on equal values. The mpz_t fields own memory that the destructor frees;
	// a plain copy of the struct would share it, so it is passed by reference.
	struct FOperands
	{
		std::string TextA;
		std::string TextB;
		std::string TextHalf;
		FBigInteger A;
		FBigInteger B;
		FBigInteger Half;
		mpz_t GA;
		mpz_t GB;
		mpz_t GHalf;

		explicit FOperands(int Digits)
		{
			// The seed depends on the size alone (18 digits: 18 * 7919 = 142542), so every run
			// measures the same numbers. The three texts come from one generator, and drawing them
			// in another order would change them.
			std::mt19937_64 Rng(uint64(Digits) * 7919);
			TextA = RandomDigits(Rng, Digits);
			TextB = RandomDigits(Rng, Digits);
			// The divisor has half the digits: 160 digits are divided by 80, which leaves a
			// quotient of 80 or 81 digits. The floor of 1 keeps the text from being empty for a
			// one-digit size.
			TextHalf = RandomDigits(Rng, Digits / 2 > 0 ? Digits / 2 : 1);
			A = FBigInteger(FString(TextA));
			B = FBigInteger(FString(TextB));
			Half = FBigInteger(FString(TextHalf));
			mpz_init_set_str(GA, TextA.c_str(), 10);
			mpz_init_set_str(GB, TextB.c_str(), 10);
			mpz_init_set_str(GHalf, TextHalf.c_str(), 10);
		}
		~FOperands()
		{
			mpz_clear(GA);
			mpz_clear(GB);
			mpz_clear(GHalf);
		}
	};

	// Builds the operands of a size at the first request and keeps them for the life of the
	// process. The benchmarks ask for them before their timed loop, so parsing the texts is not
	// measured.
	FOperands& Operands(int Digits)
	{
		static std::map<int, FOperands*> Cache;
		// A new key yields a null pointer in the map, and P refers to that slot, so the assignment
		// below fills the cache itself.
		FOperands*& P = Cache[Digits];
		if (!P)
		{
			P = new FOperands(Digits);
		}
		return *P;
	}

	// --- ours ---

	void BM_Add_Ours(benchmark::State& State)
	{
		FOperands& O = Operands(int(State.range(0)));
		// The result lives outside the loop, so making and destroying it is not timed;
		// DoNotOptimize then keeps the unread result from being dropped.
		FBigInteger R;
		for (auto _ : State)
		{
			R.add(O.A, O.B);
			benchmark::DoNotOptimize(R);
		}
	}
	void BM_Subtract_Ours(benchmark::State& State)
	{
		FOperands& O = Operands(int(State.range(0)));
		FBigInteger R;
		for (auto _ : State)
		{
			R.subtract(O.A, O.B);
			benchmark::DoNotOptimize(R);
		}
	}
	void BM_Compare_Ours(benchmark::State& State)
	{
		FOperands& O = Operands(int(State.range(0)));
		for (auto _ : State)
		{
			benchmark::DoNotOptimize(O.A.compareTo(O.B));
			// The operands do not change between passes. The clobber makes the compiler assume
			// that memory did, so the comparison is made again each time instead of once before
			// the loop.
			benchmark::ClobberMemory();
		}
	}
	void BM_Multiply_Ours(benchmark::State& State)
	{
		FOperands& O = Operands(int(State.range(0)));
		FBigInteger R;
		for (auto _ : State)
		{
			R.multiply(O.A, O.B);
			benchmark::DoNotOptimize(R);
		}
	}
	void BM_MultiplySmall_Ours(benchmark::State& State)
	{
		FOperands& O = Operands(int(State.range(0)));
		const FBigInteger Small(int64(987654321));
		FBigInteger R;
		for (auto _ : State)
		{
			R.multiply(O.A, Small);
			benchmark::DoNotOptimize(R);
		}
	}
	void BM_Divide_Ours(benchmark::State& State)
	{
		FOperands& O = Operands(int(State.range(0)));
		FBigInteger Rem;
		FBigInteger Q;
		for (auto _ : State)
		{
			// Rem goes in as the dividend and is read back as the remainder, so it is loaded again
			// for each pass. That copy is part of our time; the GMP case needs none, as
			// mpz_fdiv_qr leaves its inputs alone.
			Rem = O.A;
			Rem.divideWithRemainder(O.Half, Q);
			benchmark::DoNotOptimize(Q);
			benchmark::DoNotOptimize(Rem);
		}
	}
	void BM_ToText_Ours(benchmark::State& State)
	{
		FOperands& O = Operands(int(State.range(0)));
		std::string Out;
		// Room for more than the longest text (160 digits), so the string need not grow while
		// timed. The clear in the loop is needed because the text is appended.
		Out.reserve(400);
		for (auto _ : State)
		{
			Out.clear();
			O.A.AppendString(Out);
			benchmark::DoNotOptimize(Out.data());
		}
	}
	void BM_FromText_Ours(benchmark::State& State)
	{
		FOperands& O = Operands(int(State.range(0)));
		FBigInteger R;
		for (auto _ : State)
		{
			FBigInteger::TryParse(O.TextA, R);
			benchmark::DoNotOptimize(R);
		}
	}

	// --- GMP ---

	void BM_Add_GMP(benchmark::State& State)
	{
		FOperands& O = Operands(int(State.range(0)));
		mpz_t R;
		// 2048 bits hold every result here: the largest, a product of two 160-digit numbers, has
		// at most 320 digits or about 1063 bits. GMP therefore never enlarges R inside a timed
		// loop.
		mpz_init2(R, 2048);
		for (auto _ : State)
		{
			mpz_add(R, O.GA, O.GB);
			benchmark::DoNotOptimize(R);
		}
		mpz_clear(R);
	}
	void BM_Subtract_GMP(benchmark::State& State)
	{
		FOperands& O = Operands(int(State.range(0)));
		mpz_t R;
		mpz_init2(R, 2048);
		for (auto _ : State)
		{
			mpz_sub(R, O.GA, O.GB);
			benchmark::DoNotOptimize(R);
		}
		mpz_clear(R);
	}
	void BM_Compare_GMP(benchmark::State& State)
	{
		FOperands& O = Operands(int(State.range(0)));
		for (auto _ : State)
		{
			// Both numbers have the same digit count and random leading digits, so mpz_cmp, which
			// starts at the top, nearly always decides at the first limb. The time says little
			// about numbers that are almost equal.
			benchmark::DoNotOptimize(mpz_cmp(O.GA, O.GB));
			benchmark::ClobberMemory();
		}
	}
	void BM_Multiply_GMP(benchmark::State& State)
	{
		FOperands& O = Operands(int(State.range(0)));
		mpz_t R;
		mpz_init2(R, 2048);
		for (auto _ : State)
		{
			mpz_mul(R, O.GA, O.GB);
			benchmark::DoNotOptimize(R);
		}
		mpz_clear(R);
	}
	void BM_MultiplySmall_GMP(benchmark::State& State)
	{
		FOperands& O = Operands(int(State.range(0)));
		mpz_t R;
		mpz_t Small;
		mpz_init2(R, 2048);
		mpz_init_set_si(Small, 987654321);
		for (auto _ : State)
		{
			mpz_mul(R, O.GA, Small);
			benchmark::DoNotOptimize(R);
		}
		mpz_clear(R);
		mpz_clear(Small);
	}
	void BM_Divide_GMP(benchmark::State& State)
	{
		FOperands& O = Operands(int(State.range(0)));
		mpz_t Q;
		mpz_t R;
		mpz_init2(Q, 2048);
		mpz_init2(R, 2048);
		for (auto _ : State)
		{
			// Floor division equals truncation here, as both operands are positive. Q and R must
			// be two different variables, and the divisor must not be zero, which its nonzero
			// first digit ensures.
			mpz_fdiv_qr(Q, R, O.GA, O.GHalf);
			benchmark::DoNotOptimize(Q);
			benchmark::DoNotOptimize(R);
		}
		mpz_clear(Q);
		mpz_clear(R);
	}
	void BM_ToText_GMP(benchmark::State& State)
	{
		FOperands& O = Operands(int(State.range(0)));
		// mpz_get_str needs the digits, a sign and the terminator: 162 bytes at 160 digits. With a
		// buffer given, it allocates no result string.
		char Buf[512];
		for (auto _ : State)
		{
			mpz_get_str(Buf, 10, O.GA);
			benchmark::DoNotOptimize(Buf);
		}
	}
	void BM_FromText_GMP(benchmark::State& State)
	{
		FOperands& O = Operands(int(State.range(0)));
		mpz_t R;
		mpz_init2(R, 2048);
		for (auto _ : State)
		{
			mpz_set_str(R, O.TextA.c_str(), 10);
			benchmark::DoNotOptimize(R);
		}
		mpz_clear(R);
	}

	// --- the display number and the amount ---

	void BM_UnitIntAdd(benchmark::State& State)
	{
		QVUnitInt A = QVUnitInt::FromInt64(123456789012345ll);
		const QVUnitInt B = QVUnitInt::FromInt64(987654321987ll);
		for (auto _ : State)
		{
			// Makes A opaque, so that the sum cannot be worked out at compile time. Adding into a
			// fresh copy keeps the operands the same in each pass; the copy is timed too.
			benchmark::DoNotOptimize(A);
			QVUnitInt R = A;
			R += B;
			benchmark::DoNotOptimize(R);
		}
	}
	void BM_UnitIntMultiply(benchmark::State& State)
	{
		// The product is about 1.2e25, beyond the 9.2e18 that an int64 can hold.
		QVUnitInt A = QVUnitInt::FromInt64(123456789012345ll);
		const QVUnitInt B = QVUnitInt::FromInt64(98765432198ll);
		for (auto _ : State)
		{
			benchmark::DoNotOptimize(A);
			QVUnitInt R = A;
			R *= B;
			benchmark::DoNotOptimize(R);
		}
	}
	void BM_UnitIntFormat(benchmark::State& State)
	{
		const ENumberViewType View = ENumberViewType(State.range(0));
		// 13 digits; with four separators the Comma text is 17 characters long, the length that
		// StringAlloc is registered with.
		QVUnitInt A = QVUnitInt::FromInt64(1234567890123ll);
		for (auto _ : State)
		{
			benchmark::DoNotOptimize(A);
			FString S = A.ToString(View);
			benchmark::DoNotOptimize(S);
		}
	}
	// The floor under the texts longer than the string's inline room (15 characters): building and
	// freeing a string of the Comma text's length (17) with nothing written into it.
	void BM_StringAlloc(benchmark::State& State)
	{
		const size_t Length = size_t(State.range(0));
		for (auto _ : State)
		{
			std::string S(Length, 'x');
			benchmark::DoNotOptimize(S);
		}
	}
	void BM_UnitIntFormatKor(benchmark::State& State)
	{
		// The unit texts are built once, before the loop, so only the formatting is timed.
		TArray<FString> Units;
		for (int I = 0; I < 27; ++I)
		{
			Units.Add(FString(I == 0 ? " " : "W"));
		}
		QVUnitInt A = QVUnitInt::FromInt64(1234567890123ll);
		for (auto _ : State)
		{
			benchmark::DoNotOptimize(A);
			FString S = A.ToStringKor(Units);
			benchmark::DoNotOptimize(S);
		}
	}
	// The amount arithmetic in place, as the game runs it (a running total); the operand is opaque
	// to the compiler on both sides.
	void BM_UnitCountAdd(benchmark::State& State)
	{
		QVUnitCount A(123456789);
		QVUnitCount B(987);
		for (auto _ : State)
		{
			benchmark::DoNotOptimize(B);
			A += B;
			benchmark::DoNotOptimize(A);
		}
	}
	void BM_Int64Add(benchmark::State& State)
	{
		// Same start and step as UnitCountAdd, since the table subtracts one time from the other.
		// The total gains 987 a pass and would need about 9e15 passes to overflow.
		int64 A = 123456789;
		int64 B = 987;
		for (auto _ : State)
		{
			benchmark::DoNotOptimize(B);
			A += B;
			benchmark::DoNotOptimize(A);
		}
	}
	void BM_UnitCountSubtract(benchmark::State& State)
	{
		// Starts high because the total falls by 987 a pass: it takes about 1e14 passes to reach
		// zero, more than a day even at one nanosecond each.
		QVUnitCount A(int64(100000000000000000));
		QVUnitCount B(987);
		for (auto _ : State)
		{
			benchmark::DoNotOptimize(B);
			A -= B;
			benchmark::DoNotOptimize(A);
		}
	}
	void BM_Int64Subtract(benchmark::State& State)
	{
		int64 A = 100000000000000000;
		int64 B = 987;
		for (auto _ : State)
		{
			benchmark::DoNotOptimize(B);
			A -= B;
			benchmark::DoNotOptimize(A);
		}
	}
	void BM_UnitCountMultiply(benchmark::State& State)
	{
		QVUnitCount A(123456789);
		double X = 1.5;
		for (auto _ : State)
		{
			benchmark::DoNotOptimize(A);
			benchmark::DoNotOptimize(X);
			// The product goes into a new R and not back into A: growing by half each pass, A
			// would leave the int64 range after about 62 passes.
			QVUnitCount R = A * X;
			benchmark::DoNotOptimize(R);
		}
	}
	void BM_Int64Multiply(benchmark::State& State)
	{
		int64 A = 123456789;
		double X = 1.5;
		for (auto _ : State)
		{
			benchmark::DoNotOptimize(A);
			benchmark::DoNotOptimize(X);
			// The plain counterpart goes through double and cuts the fraction: 123456789 * 1.5 =
			// 185185183.5 becomes 185185183.
			int64 R = int64(double(A) * X);
			benchmark::DoNotOptimize(R);
		}
	}
	void BM_UnitCountCompare(benchmark::State& State)
	{
		QVUnitCount A(123456789);
		const QVUnitCount B(987);
		for (auto _ : State)
		{
			benchmark::DoNotOptimize(A);
			benchmark::DoNotOptimize(A.Compare(B));
		}
	}
	void BM_Int64Compare(benchmark::State& State)
	{
		int64 A = 123456789;
		const int64 B = 987;
		for (auto _ : State)
		{
			benchmark::DoNotOptimize(A);
			// Yields -1, 0 or 1 and not just a bool, to stand against the three-way Compare of the
			// amount.
			benchmark::DoNotOptimize(A < B ? -1 : (A > B ? 1 : 0));
		}
	}

	// Each Arg adds one run and appends "/size" to the name. Finalize looks for the operation
	// followed by _Ours or _GMP and that suffix, so a name of another form is measured but missing
	// from the table.
	void RegisterBigSizes(const char* Name, void (*Fn)(benchmark::State&))
	{
		auto* B = benchmark::RegisterBenchmark(Name, Fn);
		for (int S : Sizes)
		{
			B->Arg(S);
		}
	}

	// Collects the per-iteration times and prints the comparison table at the end.
	class FTableReporter : public benchmark::ConsoleReporter
	{
	public:
		// Called repeatedly as results come in, so the times gather in a member. The base class
		// call keeps the usual console lines.
		void ReportRuns(const std::vector<Run>& Reports) override
		{
			ConsoleReporter::ReportRuns(Reports);
			for (const Run& R : Reports)
			{
				// Repetitions also produce aggregates such as mean and standard deviation. They
				// must stay out: a standard deviation, usually far below the time itself, would
				// win as the fastest.
				if (R.run_type == Run::RT_Iteration)
				{
					// The fastest repetition: the least disturbed by other work on the machine.
					const std::string Name = R.run_name.str();
					// Time per iteration in the benchmark's own unit. The table's headings say ns,
					// which holds while the registrations keep the default unit.
					const double T = R.GetAdjustedRealTime();
					auto It = Times.find(Name);
					if (It == Times.end() || T < It->second)
					{
						Times[Name] = T;
					}
				}
			}
		}

		// Runs once all results are in; the tables need the complete map.
		void Finalize() override
		{
			ConsoleReporter::Finalize();
			std::printf("\n%-14s %6s %12s %12s %8s\n", "operation", "digits", "ours ns", "GMP ns", "ratio");
			const char* Ops[] = {"Add", "Subtract", "Compare", "Multiply", "MultiplySmall", "Divide", "ToText", "FromText"};
			for (const char* Op : Ops)
			{
				for (int S : Sizes)
				{
					const std::string Ours = std::string(Op) + "_Ours/" + std::to_string(S);
					const std::string Gmp = std::string(Op) + "_GMP/" + std::to_string(S);
					// A command-line filter may leave out either side. Testing first skips that
					// row and keeps operator[] from inserting a zero time to divide by. A ratio
					// above 1 means ours is slower: 30 ns against 20 ns prints 1.50.
					if (Times.count(Ours) && Times.count(Gmp))
					{
						std::printf("%-14s %6d %12.2f %12.2f %8.2f\n", Op, S, Times[Ours], Times[Gmp], Times[Ours] / Times[Gmp]);
					}
				}
			}
			std::printf("\n%-22s %12s %12s %10s\n", "amount (plain form)", "ours ns", "int64 ns", "difference");
			// These cases are registered without an Arg, so their names carry no "/size". The last
			// column is a difference in ns, not a ratio.
			const char* Pairs[][2] = {{"UnitCountAdd", "Int64Add"}, {"UnitCountSubtract", "Int64Subtract"}, {"UnitCountMultiply", "Int64Multiply"}, {"UnitCountCompare", "Int64Compare"}};
			for (auto& P : Pairs)
			{
				if (Times.count(P[0]) && Times.count(P[1]))
				{
					std::printf("%-22s %12.2f %12.2f %10.2f\n", P[0], Times[P[0]], Times[P[1]], Times[P[0]] - Times[P[1]]);
				}
			}
			std::printf("\n%-22s %12s    (new and delete: %s)\n", "display number", "ns", AwMemory::NewDeleteAllocatorName());
			for (auto& [Name, T] : Times)
			{
				// rfind from position 0 is a starts-with test: it takes UnitIntFormat/4 and leaves
				// UnitCountAdd out. The map is sorted, so StringAlloc/17 prints first.
				if (Name.rfind("UnitInt", 0) == 0 || Name.rfind("StringAlloc", 0) == 0)
				{
					std::printf("%-22s %12.2f\n", Name.c_str(), T);
				}
			}
		}

	private:
		// Fastest time so far by full run name, size included.
		std::map<std::string, double> Times;
	};
}

int main(int argc, char** argv)
{
	RegisterBigSizes("Add_Ours", BM_Add_Ours);
	RegisterBigSizes("Add_GMP", BM_Add_GMP);
	RegisterBigSizes("Subtract_Ours", BM_Subtract_Ours);
	RegisterBigSizes("Subtract_GMP", BM_Subtract_GMP);
	RegisterBigSizes("Compare_Ours", BM_Compare_Ours);
	RegisterBigSizes("Compare_GMP", BM_Compare_GMP);
	RegisterBigSizes("Multiply_Ours", BM_Multiply_Ours);
	RegisterBigSizes("Multiply_GMP", BM_Multiply_GMP);
	RegisterBigSizes("MultiplySmall_Ours", BM_MultiplySmall_Ours);
	RegisterBigSizes("MultiplySmall_GMP", BM_MultiplySmall_GMP);
	RegisterBigSizes("Divide_Ours", BM_Divide_Ours);
	RegisterBigSizes("Divide_GMP", BM_Divide_GMP);
	RegisterBigSizes("ToText_Ours", BM_ToText_Ours);
	RegisterBigSizes("ToText_GMP", BM_ToText_GMP);
	RegisterBigSizes("FromText_Ours", BM_FromText_Ours);
	RegisterBigSizes("FromText_GMP", BM_FromText_GMP);
	benchmark::RegisterBenchmark("UnitIntAdd", BM_UnitIntAdd);
	benchmark::RegisterBenchmark("UnitIntMultiply", BM_UnitIntMultiply);
	// The arguments are cast to ENumberViewType, one run for each view.
	benchmark::RegisterBenchmark("UnitIntFormat", BM_UnitIntFormat)->Arg(0)->Arg(1)->Arg(2)->Arg(4);
	benchmark::RegisterBenchmark("UnitIntFormatKor", BM_UnitIntFormatKor);
	benchmark::RegisterBenchmark("StringAlloc", BM_StringAlloc)->Arg(17);
	benchmark::RegisterBenchmark("UnitCountAdd", BM_UnitCountAdd);
	benchmark::RegisterBenchmark("Int64Add", BM_Int64Add);
	benchmark::RegisterBenchmark("UnitCountSubtract", BM_UnitCountSubtract);
	benchmark::RegisterBenchmark("Int64Subtract", BM_Int64Subtract);
	benchmark::RegisterBenchmark("UnitCountMultiply", BM_UnitCountMultiply);
	benchmark::RegisterBenchmark("Int64Multiply", BM_Int64Multiply);
	benchmark::RegisterBenchmark("UnitCountCompare", BM_UnitCountCompare);
	benchmark::RegisterBenchmark("Int64Compare", BM_Int64Compare);

	// Unless told otherwise: ten repetitions of every case, run in random order, so that ours and
	// GMP see the same load of the machine (the table takes the fastest repetition of each).
	std::vector<char*> Args(argv, argv + argc);
	bool bRepetitions = false;
	bool bInterleaving = false;
	for (int I = 1; I < argc; ++I)
	{
		const std::string Arg = argv[I];
		// Only the start is compared, so the flag counts as given whatever its value, and the
		// user's choice replaces the default below.
		bRepetitions |= Arg.rfind("--benchmark_repetitions", 0) == 0;
		bInterleaving |= Arg.rfind("--benchmark_enable_random_interleaving", 0) == 0;
	}
	// Initialize takes char**, so the flags are writable arrays and not string literals; being
	// static, they outlast the calls that read them.
	static char RepetitionsArg[] = "--benchmark_repetitions=10";
	static char InterleavingArg[] = "--benchmark_enable_random_interleaving=true";
	if (!bRepetitions)
	{
		Args.push_back(RepetitionsArg);
	}
	if (!bInterleaving)
	{
		Args.push_back(InterleavingArg);
	}
	// Counted before the closing null is added, as argc does not count argv's. With no arguments
	// given, the count is 3 and the vector holds 4 entries.
	int ArgCount = int(Args.size());
	Args.push_back(nullptr);
	// Must follow the added flags and come before the run, since this is where the flags are read.
	benchmark::Initialize(&ArgCount, Args.data());
	FTableReporter Reporter;
	// Takes the place of the default console reporter, which is why FTableReporter passes
	// everything on to its base class.
	benchmark::RunSpecifiedBenchmarks(&Reporter);
	benchmark::Shutdown();
	return 0;
}

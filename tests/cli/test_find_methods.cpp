// numerika find in any counting method: the stored systems through their
// indexes, the others by one pass over the data files, every method with
// all; and the matches as JSON.
#include "clifixture.h"

namespace numerika::test {
namespace {

class FindMethodsTest : public CliTest {
protected:
    void SetUp() override {
        CliTest::SetUp();
        WordRecord gone = word("ThVRH", 1, "Gone");  // atbash 1 + 80 + 3 + 90 = 174
        gone.markdeleted();
        store({word("A", 1, "Alef"),   // atbash 400, reverse-avgad 400
               word("MLK", 1, "King"),  // atbash 60, haachor 160, gadol 570, final 570
               word("IAO", 3, "Iao"),   // ordinal 9 + 1 + 15 = 25
               gone,
               word("OL", 2, "To make")});  // 90, 160, 100, 100
    }
};

TEST_F(FindMethodsTest, AComputedMethodByValueAndByWord) {
    const Outcome r = run({"find", "--system", "atbash", "400", "60"});
    EXPECT_EQ(r.status, 0) << r.err;
    // Each value asked in turn, in the order given.
    EXPECT_EQ(r.out,
              "numerika.dat\t1\tA\tALEF\t\tHebrew atbash\t400\n"
              "numerika.dat\t2\tMLK\tKING\t\tHebrew atbash\t60\n");
    EXPECT_EQ(r.err, "");

    // A word stands for its value in the method; a Latin word is counted in
    // the method's language.
    EXPECT_EQ(run({"find", "--system", "atbash", "מלך"}).out, "numerika.dat\t2\tMLK\tKING\t\tHebrew atbash\t60\n");
    EXPECT_EQ(run({"find", "--system", "ordinal", "IAO"}).out, "numerika.dat\t3\tIAO\tIAO\t\tGreek ordinal\t25\n");

    // Nearest first; the values of a counted method are not bound to 16 bits.
    EXPECT_EQ(run({"find", "--system", "atbash", "--near", "340", "100"}).out,
              "numerika.dat\t2\tMLK\tKING\t\tHebrew atbash\t60\n"
              "numerika.dat\t1\tA\tALEF\t\tHebrew atbash\t400\n");
    EXPECT_EQ(run({"find", "--system", "meshulash", "99000"}).out,
              "numerika.dat\t2\tMLK\tKING\t\tHebrew meshulash\t99000\n");
    // The word marked for deletion is never found (ThVRH: atbash 1 + 80 + 3 + 90).
    EXPECT_EQ(run({"find", "--system", "atbash", "174"}).out, "");
}

TEST_F(FindMethodsTest, AllIsEveryMethodOfEachWordsLanguage) {
    EXPECT_EQ(run({"find", "--system", "all", "400"}).out,
              "numerika.dat\t1\tA\tALEF\t\tHebrew atbash\t400\n"
              "numerika.dat\t1\tA\tALEF\t\tHebrew reverse-avgad\t400\n");
    // A computed method and a stored system of the other file.
    EXPECT_EQ(run({"find", "--system", "all", "160"}).out,
              "numerika.dat\t2\tMLK\tKING\t\tHebrew haachor\t160\n"
              "numcalls.dat\t1\tOL\tTO MAKE\t\tEnochian base-8\t160\n");
    EXPECT_EQ(run({"find", "--system", "all", "570"}).out,
              "numerika.dat\t2\tMLK\tKING\t\tHebrew final\t570\n"
              "numerika.dat\t2\tMLK\tKING\t\tHebrew gadol\t570\n");
    // A's final total is its normal one: it is found as that, never as 0.
    EXPECT_EQ(run({"find", "--system", "all", "0"}).out, "");
}

// A computed method reads the data file, not the indexes: a word stored
// after the last rebuild is found, and no index is missed.
TEST_F(FindMethodsTest, AComputedMethodNeedsNoIndex) {
    Bytes data = readbytes("numerika.dat");
    const auto added = word("MIM", 1, "Waters").encode();  // atbash 10 + 40 + 10
    data.insert(data.end(), added.begin(), added.end());
    writebytes("numerika.dat", data);
    for (const auto& e : std::filesystem::directory_iterator(dir_))
        if (e.path().extension() == ".idx") std::filesystem::remove(e.path());
    const Outcome r = run({"find", "--system", "atbash", "60"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "numerika.dat\t2\tMLK\tKING\t\tHebrew atbash\t60\n"
              "numerika.dat\t5\tMIM\tWATERS\t\tHebrew atbash\t60\n");
    EXPECT_EQ(r.err, "");
}

TEST_F(FindMethodsTest, UnknownMethodsAndValuesAStoredSystemCannotHold) {
    const Outcome unknown = run({"find", "--system", "roman", "1"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("unknown value system roman"), std::string::npos) << unknown.err;
    EXPECT_EQ(run({"find", "--system", "hebrew", "40000"}).status, 2);
    EXPECT_EQ(run({"find", "--part", "1"}).status, 2);
    const Outcome refused = run({"find", "--system", "atbash", "\xff"});
    EXPECT_EQ(refused.status, 1);
}

TEST_F(FindMethodsTest, MatchesAsJson) {
    const Outcome indexed = run({"find", "--json", "--system", "hebrew-final", "570"});
    EXPECT_EQ(indexed.status, 0) << indexed.err;
    EXPECT_EQ(indexed.out,
              "[\n{\"file\":\"numerika.dat\",\"record\":2,\"word\":\"MLK\",\"meaning\":\"KING\",\"location\":\"\","
              "\"system\":\"Hebrew final\",\"value\":570}\n]\n");
    const Outcome counted = run({"find", "--json", "--system", "all", "400", "90"});
    EXPECT_EQ(counted.out,
              "[\n{\"file\":\"numerika.dat\",\"record\":1,\"word\":\"A\",\"meaning\":\"ALEF\",\"location\":\"\","
              "\"system\":\"Hebrew atbash\",\"value\":400},\n"
              "{\"file\":\"numerika.dat\",\"record\":1,\"word\":\"A\",\"meaning\":\"ALEF\",\"location\":\"\","
              "\"system\":\"Hebrew reverse-avgad\",\"value\":400},\n"
              "{\"file\":\"numerika.dat\",\"record\":2,\"word\":\"MLK\",\"meaning\":\"KING\",\"location\":\"\","
              "\"system\":\"Hebrew normal\",\"value\":90},\n"
              "{\"file\":\"numerika.dat\",\"record\":2,\"word\":\"MLK\",\"meaning\":\"KING\",\"location\":\"\","
              "\"system\":\"Hebrew standard\",\"value\":90},\n"
              "{\"file\":\"numcalls.dat\",\"record\":1,\"word\":\"OL\",\"meaning\":\"TO MAKE\",\"location\":\"\","
              "\"system\":\"Enochian Aurum Solis\",\"value\":90}\n]\n");
    EXPECT_EQ(run({"find", "--json", "--system", "atbash", "1"}).out, "[]\n");
}

}  // namespace
}  // namespace numerika::test

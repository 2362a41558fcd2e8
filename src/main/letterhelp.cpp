// The letter help texts; the letters stand in columns 15 characters apart.
#include "main/letterhelp.h"
#include "records/WordRecord.h"

namespace numerika {

namespace {

// Each line holds up to five letters, the typed form before the dash and the name after it; a
// comma parts two forms of one letter. The 22 letters leave three places free on the last line.
constexpr std::array<std::string_view, 5> Hebrew{
    "A - Aleph      B - Beth       G - Gimel      D - Daleth     H - Heh",
    "V - Vav        Z - Zayin      Ch - Cheth     T - Teth       I,Y - Yod",
    "K - Kaph       L - Lamed      M - Mem        N - Nun        S - Samek",
    "O - Ayin       P,Ph - Peh     Tz - Tzaddi    Q - Qoph       R - Resh",
    "Sh - Shin      Th - Tau",
};

constexpr std::array<std::string_view, 5> Enochian{
    "B - Pa         C,K - Veh      G - Ged        D - Gal        F - Or",
    "A - Un         E - Graph      M - Tal        I,Y - Gon      H - Na",
    "L - Ur         P - Mals       Q - Ger        N - Drux       X - Pal",
    "O - Med        R - Don        Z - Ceph       V,U - Van      S - Fam",
    "T - Gisg",
};

// These 25 entries fill all five lines. The analyse screen prints exactly five, so a further
// letter would have to fit into one of them.
constexpr std::array<std::string_view, 5> Greek{
    "A - Alpha      B - Beta       G - Gamma      D - Delta      E - Epsilon",
    "F - Digamma    Z - Zeta       Et - Eta       Th - Theta     I - Iota",
    "K - Kappa      L - Lamda      M - Mu         N - Nu         X - Xi",
    "O - Omicron    P - Pi         R - Rho        S - Sigma      T - Tau",
    "U - Upsilon    Ph - Phi       Ch - Chi       Ps - Psi       Om - Omega",
};

}  // namespace

// Gives a reference to a constant table, which stays valid for the whole run. Language 0 or 4
// falls through to Hebrew, as in languagename of the analyse screen, so the heading and the
// letters agree.
const std::array<std::string_view, 5>& letterhelp(int language) {
    return language == LanguageCode::Enochian ? Enochian : language == LanguageCode::Greek ? Greek : Hebrew;
}

}  // namespace numerika

// Lot-code rules and movement kinds shared by the herd builders.
#include "data/herd/TiposRebanho.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Checks rules that need no database: a lot's class follows from its code alone, and a movement's
// direction from its type letter. Ordinary lots are positive, hospitals lie from -1 to -999, and
// evaluation and downgraded lots lie further below. The functions that assign lot codes to farms
// must stay inside the ranges the classifying functions accept, so the tests feed the output of
// one group into the other.
struct CasoLote {
    qint64 codigo;
    bool comum, hospital, avaliacao, desclassificados;
};

TEST(TiposRebanho, ClasseDoLotePeloCodigo) {
    // The codes sit on both sides of the range limits. 0, -1000 and -1999 belong to no class, so a
    // limit moved by one makes a case fail.
    const CasoLote casos[] = {
        {1, true, false, false, false},         {0, false, false, false, false},
        {-1, false, true, false, false},        {-7, false, true, false, false},
        {-999, false, true, false, false},      {-1000, false, false, false, false},
        {-1001, false, false, true, false},     {-1999, false, false, false, false},
        {-2000, false, false, false, true},     {-2001, false, false, false, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(EhLoteComum(c.codigo), c.comum);
        EXPECT_EQ(EhLoteHospital(c.codigo), c.hospital);
        EXPECT_EQ(EhLoteAvaliacao(c.codigo), c.avaliacao);
        EXPECT_EQ(EhLoteDesclassificados(c.codigo), c.desclassificados);
        // the text form agrees with the number
        EXPECT_EQ(EhLoteHospital(QString::number(c.codigo)), c.hospital);
        EXPECT_EQ(EhLoteComum(QString::number(c.codigo)), c.comum);
    }
    // Text that is not a number belongs to neither class, and neither does the literal NULL used
    // for an absent lot.
    for (const QString& t : {QString(), QStringLiteral("NULL"), QStringLiteral("x")}) {
        EXPECT_FALSE(EhLoteHospital(t)) << t.toStdString();
        EXPECT_FALSE(EhLoteComum(t)) << t.toStdString();
    }
}

TEST(TiposRebanho, HospitaisDeCadaGranjaFicamNaFaixaSemColidir) {
    EXPECT_EQ(LoteHospitalDaGranja(1), -1);
    // Each farm takes six codes in a row: farm 1 has -1 to -6, so farm 2 starts at -7.
    EXPECT_EQ(LoteHospitalDaGranja(2), -7);
    EXPECT_EQ(LoteHospitalDaFase(1, 2), -2);
    EXPECT_EQ(LoteHospitalDaFase(1, 6), -6);
    EXPECT_EQ(LoteHospitalDaFase(1, 9), -1);  // not a lot phase: the single hospital
    EXPECT_EQ(LoteDesclassificadosDaGranja(1), -2001);
    std::set<qint64> vistos;
    // 166 is the most farms that fit: 166 x 6 = 996 codes of the 999 in the hospital range, while
    // 167 would need 1002.
    for (qint64 g = 1; g <= 166; ++g) {
        for (int f = 1; f <= 6; ++f) {
            // Pass 1 stands for the single hospital, the others for the hospitals of phases 2 to
            // 6.
            const qint64 c = f == 1 ? LoteHospitalDaGranja(g) : LoteHospitalDaFase(g, f);
            ASSERT_TRUE(EhLoteHospital(c)) << g << " " << f;
            ASSERT_TRUE(vistos.insert(c).second) << "repeated " << c;
        }
        EXPECT_FALSE(EhLoteHospital(LoteDesclassificadosDaGranja(g)));
    }
}

TEST(TiposRebanho, TiposDeMovimento) {
    // A type that both takes out and brings in is a paired one, so par is true exactly where saida
    // and entrada both are.
    struct Caso {
        QString literal;
        char tipo;
        bool saida, entrada, par;
    } casos[] = {
        {QStringLiteral("'C'"), 'C', false, true, false}, {QStringLiteral("'D'"), 'D', true, true, true},
        {QStringLiteral("F"), 'F', true, true, true},     {QStringLiteral("'L'"), 'L', true, true, true},
        {QStringLiteral("'S'"), 'S', true, true, true},   {QStringLiteral("'P'"), 'P', false, true, false},
        {QStringLiteral("'O'"), 'O', true, false, false}, {QStringLiteral("'v'"), 'V', true, false, false},
        {QStringLiteral("'M'"), 'M', true, false, false}, {QStringLiteral("'R'"), 'R', true, false, false},
        {QStringLiteral("'X'"), 'X', false, false, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.literal.toStdString());
        // Quotes are optional and case is ignored: 'D' in quotes, a bare F and a lower-case 'v'
        // are all understood.
        const QChar t = TipoDoLiteral(c.literal);
        EXPECT_EQ(t, QLatin1Char(c.tipo));
        EXPECT_TRUE(TipoMovimentoValido(t));
        EXPECT_EQ(TipoComSaida(t), c.saida);
        EXPECT_EQ(TipoComEntrada(t), c.entrada);
        EXPECT_EQ(TipoEmPar(t), c.par);
    }
    // An unknown letter and an empty text are both refused, whereas X above is valid although it
    // moves nothing in or out.
    EXPECT_FALSE(TipoMovimentoValido(TipoDoLiteral(QStringLiteral("'Z'"))));
    EXPECT_FALSE(TipoMovimentoValido(TipoDoLiteral(QString())));
}

TEST(TiposRebanho, ModoHospitalUnicoParaQualquerOutroValor) {
    EXPECT_FALSE(HospitalUnico(QStringLiteral("N")));
    EXPECT_FALSE(HospitalUnico(QStringLiteral("V")));
    EXPECT_TRUE(HospitalUnico(QStringLiteral("U")));
    // An unset mode also counts as the single hospital; only N and V, among the modes tried here,
    // do not.
    EXPECT_TRUE(HospitalUnico(QString()));
    // The strict limits select -999 to -1, the same codes EhLoteHospital accepts.
    EXPECT_EQ(CondicaoLoteHospital(QStringLiteral("M.cdLote")), QStringLiteral("(M.cdLote > -1000 AND M.cdLote < 0)"));
    EXPECT_EQ(SituacaoDaFase(4), QLatin1Char('4'));
}

TEST(TiposRebanho, HospitalUnicoDaGranjaEscolhida) {
    // a farm's single hospital is its own 5 - 6 x farm; with all farms chosen (0) every
    // hospital lot is some farm's single hospital, and 5 stays an ordinary lot
    struct Caso {
        // For farm 3 the rule gives 5 - 18 = -13. For farm 0 it would give 5, an ordinary lot, so
        // all farms need a case of their own.
        qint64 lote, empresa;
        bool unico;
    } casos[] = {
        {-1, 1, true},  {-7, 1, false}, {-3, 1, false},  {5, 1, false},   {-7, 2, true},   {-1, 2, false},
        {-13, 3, true}, {-1, 0, true},  {-7, 0, true},   {-3, 0, true},   {-999, 0, true}, {5, 0, false},
        {0, 0, false},  {-1000, 0, false}, {-1001, 0, false}, {-2000, 0, false}, {-2001, 0, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.lote) + " granja " + std::to_string(c.empresa));
        EXPECT_EQ(EhLoteHospitalUnicoDaGranja(c.lote, c.empresa), c.unico);
        EXPECT_EQ(EhLoteHospitalUnicoDaGranja(QString::number(c.lote), c.empresa), c.unico);
    }
    for (const QString& t : {QString(), QStringLiteral("NULL"), QStringLiteral("x")})
        EXPECT_FALSE(EhLoteHospitalUnicoDaGranja(t, 0)) << t.toStdString();
    // each farm's single hospital is one of the hospital lots all farms together take
    for (qint64 g = 1; g <= 166; ++g) {
        ASSERT_TRUE(EhLoteHospitalUnicoDaGranja(LoteHospitalDaGranja(g), 0)) << g;
        ASSERT_TRUE(EhLoteHospitalUnicoDaGranja(LoteHospitalDaGranja(g), g)) << g;
        // A phase hospital of the same farm is not its single one, even though it lies in the
        // hospital range.
        ASSERT_FALSE(EhLoteHospitalUnicoDaGranja(LoteHospitalDaFase(g, Fase::Creche), g)) << g;
    }
}

}  // namespace

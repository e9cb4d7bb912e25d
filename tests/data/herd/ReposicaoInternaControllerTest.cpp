// The internal replacement's reading of the chosen lot: which phase the animal leaves from
// (from the lot's situations in mode I, the lookup row's phase otherwise) and the birth date
// the lot's mean birth date brings along.
#include "TesteRebanhoBase.h"
#include "data/herd/CadReposicaoInternaIAEController.h"

namespace {

using Controller = TmrCadReposicaoInternaIAEController;

// Exercises how a lot's situations decide the phase an animal leaves from, and how the lot's mean
// birth date replaces the one on the form. The phase cases are pure calls that return whether a
// phase was found and write it to an argument. The birth date cases need the database: they insert
// lots and entries, then let the calculation query them through q, with both phase and date passed
// as in-out arguments.
struct CasoFase {
    const char* nome;
    QString lote;
    char modo;
    QString situacao2, situacao;
    bool temFase;
    int fase;  // with the default phase 4
};
void PrintTo(const CasoFase& c, std::ostream* os) { *os << c.nome; }

class FaseLote : public ::testing::TestWithParam<CasoFase> {};

TEST_P(FaseLote, FaseDasSituacoesDoLote) {
    const CasoFase c = GetParam();
    // A value no case expects, so an untouched argument can be told from a written one.
    int fase = -7;
    EXPECT_EQ(Controller::RetornaFaseLote(c.lote, QLatin1Char(c.modo), fase, 4, c.situacao2, c.situacao), c.temFase);
    if (c.temFase)
        EXPECT_EQ(fase, c.fase);
    else
        EXPECT_EQ(fase, -7) << "no phase leaves the argument alone";
}

INSTANTIATE_TEST_SUITE_P(
    Casos, FaseLote,
    ::testing::Values(CasoFase{"sem_lote", {}, 'I', QStringLiteral("6"), QStringLiteral("5"), false, 0},
                      CasoFase{"ambas_F", QStringLiteral("10"), 'I', QStringLiteral("F"), QStringLiteral("F"), false, 0},
                      CasoFase{"F_e_vazia", QStringLiteral("10"), 'I', {}, QStringLiteral("F"), false, 0},
                      CasoFase{"ambas_vazias", QStringLiteral("10"), 'A', {}, {}, false, 0},
                      CasoFase{"inclusao_segunda_situacao", QStringLiteral("10"), 'I', QStringLiteral("6"), QStringLiteral("5"), true, 6},
                      CasoFase{"inclusao_situacao", QStringLiteral("10"), 'I', {}, QStringLiteral("5"), true, 5},
                      CasoFase{"inclusao_hospital_fica_na_fase_da_linha", QStringLiteral("-1"), 'I', {}, QStringLiteral("H"), true, 4},
                      CasoFase{"alteracao_fase_padrao", QStringLiteral("10"), 'A', QStringLiteral("6"), QStringLiteral("5"), true, 4}),
    [](const ::testing::TestParamInfo<CasoFase>& i) { return std::string(i.param.nome); });

class NascimentoLote : public TTesteRebanho {
protected:
    // Records an entry of type "C" in the given phase; its quantity and birth date feed the lot's
    // mean.
    void entrada(int lote, int fase, const QDate& data, int quantidade, const QDate& nascimento) {
        TMovimentoTeste m;
        m.lote = lote;
        m.fase = fase;
        m.tipo = QStringLiteral("C");
        m.data = data;
        m.quantidade = quantidade;
        m.nascimento = nascimento;
        r.InsereMovimento(m);
    }
};

TEST_F(NascimentoLote, InclusaoTrazANascimentoMedioDoLoteNaFase) {
    r.InsereLote(10, QStringLiteral("5"));
    entrada(10, 5, QDate(2025, 3, 1), 10, QDate(2025, 1, 1));
    entrada(10, 5, QDate(2025, 3, 5), 10, QDate(2025, 1, 11));
    const QDate padrao(2020, 1, 1);
    struct Caso {
        const char* nome;
        char modo;
        QDate data;
        QDate esperado;
    } casos[] = {
        {"media_das_duas_entradas", 'I', QDate(2025, 4, 1), QDate(2025, 1, 6)},
        {"so_a_primeira_entrada_ate_a_data", 'I', QDate(2025, 3, 2), QDate(2025, 1, 1)},
        {"alteracao_mantem", 'A', QDate(2025, 4, 1), padrao},
    };
    for (const Caso& c : casos) {
        QDate nascimento = padrao;
        int fase = 0;
        Controller::CalculaDataNascimento(QStringLiteral("10"), {}, QStringLiteral("5"), QLatin1Char(c.modo), fase, 5, q, nascimento,
                                          c.data);
        EXPECT_EQ(nascimento, c.esperado) << c.nome;
    }
}

TEST_F(NascimentoLote, LoteSemNascimentoMedioMantemAData) {
    r.InsereLote(10, QStringLiteral("5"));
    r.InsereLote(11, QStringLiteral("5"));
    entrada(11, 4, QDate(2025, 3, 1), 10, QDate(2025, 1, 1));  // other phase: nothing in 5
    const QDate padrao(2024, 12, 24);
    // Lot 10 has no entries, and lot 11 has them in phase 4 alone. The phase is still resolved to
    // 5 in both, even though the date stays as it was.
    for (const QString& lote : {QStringLiteral("10"), QStringLiteral("11")}) {
        QDate nascimento = padrao;
        int fase = 0;
        Controller::CalculaDataNascimento(lote, {}, QStringLiteral("5"), QLatin1Char('I'), fase, 5, q, nascimento, QDate(2025, 4, 1));
        EXPECT_EQ(nascimento, padrao) << lote.toStdString();
        EXPECT_EQ(fase, 5);
    }
    // Without a lot, the mean lookup hands back the default date it was given.
    EXPECT_EQ(Controller::RetornaNascimentoMedioLote(q, {}, padrao, 5, QDate(2025, 4, 1)), padrao);
}

}  // namespace

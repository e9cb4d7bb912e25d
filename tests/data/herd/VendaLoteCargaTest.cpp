// The lots of a sale load before they are written (the balance a lot already in the load
// still offers, the hidden removed rows, the totals) and the load record every sale of
// animals points to.
#include "TesteRebanhoBase.h"

#include "core/util/Excecoes.h"
#include "data/herd/CargaAnimal.h"
#include "data/herd/LinhasVendaLote.h"
#include "data/herd/VendaLoteController.h"

#include <gtest/gtest.h>

namespace {

// Builds one row of the load. Ativo is 'I' for a new row, 'A' for a stored one and 'E' for a
// removed one. Callers give qtdAnterior as a negative number, so that Qtd + qtdAnterior is the net
// change of a stored row.
TLinhaVendaLote linha(const char* lote, int qtd, QChar ativo = QLatin1Char('I'), int anterior = 0, const char* sala = "") {
    TLinhaVendaLote l;
    l.cdLote = QString::fromLatin1(lote);
    l.nmLote = QStringLiteral("L") + l.cdLote;
    l.Qtd = qtd;
    l.Ativo = ativo;
    l.qtdAnterior = anterior;
    l.cdSalaLote = QString::fromLatin1(sala);
    return l;
}

struct CasoDesconto {
    const char* nome;
    std::vector<TLinhaVendaLote> linhas;
    const char* lote;
    const char* sala;
    // editada is the index of the row to leave out, or -1 for none. inicio is the index of the
    // first row that counts.
    int editada, inicio;
    int esperado;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CasoDesconto. Failures then show the case name instead of the raw bytes of the struct.
void PrintTo(const CasoDesconto& c, std::ostream* os) { *os << c.nome; }

class DescontoCarga : public ::testing::TestWithParam<CasoDesconto> {};

// Every case starts from a balance of 30 and subtracts Qtd + qtdAnterior for each row that counts.
TEST_P(DescontoCarga, SaldoMenosAsOutrasLinhasDoLoteESala) {
    const CasoDesconto& c = GetParam();
    TLinhasVendaLote linhas;
    for (const TLinhaVendaLote& l : c.linhas) linhas.Acrescenta(l);
    EXPECT_EQ(DescontaQuantidadesGrid(30, linhas, QString::fromLatin1(c.lote), QString::fromLatin1(c.sala), c.editada, c.inicio),
              c.esperado);
}

// Traced from 30: the first case gives 30 - (12 - 10) - 5 = 23. Skipping the edited row 0 leaves
// 30 - 5 = 25. In the save case row 0 falls before inicio and row 1 is the one being saved, so
// only the 6 of row 2 is taken, giving 24. The case names become test names, so they must be
// unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Casos, DescontoCarga,
    ::testing::Values(
        // a stored row gives back what it had (-10) and takes what it has now (12); a new row takes 5
        CasoDesconto{"armazenada_e_nova", {linha("7", 12, 'A', -10), linha("7", 5)}, "7", "", -1, 0, 23},
        CasoDesconto{"outra_sala_nao_desconta", {linha("7", 12, 'I', 0, "3")}, "7", "", -1, 0, 30},
        CasoDesconto{"mesma_sala_desconta", {linha("7", 12, 'I', 0, "3")}, "7", "3", -1, 0, 18},
        CasoDesconto{"outro_lote_nao_desconta", {linha("8", 12)}, "7", "", -1, 0, 30},
        CasoDesconto{"linha_editada_pulada", {linha("7", 12, 'A', -10), linha("7", 5)}, "7", "", 0, 0, 25},
        // while a save runs the rows before the one being saved are already written
        CasoDesconto{"gravacao_comeca_na_linha", {linha("7", 4), linha("7", 5), linha("7", 6)}, "7", "", 1, 1, 24},
        // a removed stored row is hidden by the filter and takes nothing
        CasoDesconto{"removida_nao_conta", {linha("7", 12, 'E', -12), linha("7", 5)}, "7", "", -1, 0, 25}),
    [](const ::testing::TestParamInfo<CasoDesconto>& i) { return std::string(i.param.nome); });

TEST(LinhasVendaLote, FiltroEscondeRemovidasDasPosicoesEDosTotais) {
    TLinhasVendaLote linhas;
    linhas.Acrescenta(linha("1", 30));
    linhas.Todas().back().Peso = 600;
    linhas.Acrescenta(linha("2", 20, 'E', -20));
    // The odd weight on the removed row would show up in PesoTotal if the filter let it through.
    linhas.Todas().back().Peso = 999;
    linhas.Acrescenta(linha("3", 10));
    linhas.Todas().back().Peso = 450;
    EXPECT_EQ(linhas.Visiveis(), 2);
    EXPECT_EQ(linhas.Visivel(1).cdLote, QStringLiteral("3"));
    // The argument is a position in the full list, where row 1 is the removed one. A hidden row
    // has no visible position, hence -1.
    EXPECT_EQ(linhas.IndiceVisivel(1), -1);
    // The total is found whatever the case of its name, as QtdTotal is used further down. The
    // visible rows give 30 + 10 = 40, 600 + 450 = 1050 and a count of 2.
    EXPECT_DOUBLE_EQ(linhas.Agregado(QStringLiteral("qtdtotal")), 40);
    EXPECT_DOUBLE_EQ(linhas.Agregado(QStringLiteral("PesoTotal")), 1050);
    EXPECT_DOUBLE_EQ(linhas.Agregado(QStringLiteral("ContTotal")), 2);
    // Without the filter the removed row counts again: 30 + 20 + 10 = 60.
    linhas.SetFiltrado(false);
    EXPECT_EQ(linhas.Visiveis(), 3);
    EXPECT_DOUBLE_EQ(linhas.Agregado(QStringLiteral("QtdTotal")), 60);
    // Switched off, a known total reads as 0 instead of failing. An unknown name throws even in
    // this state.
    linhas.SetAgregadosAtivos(false);
    EXPECT_DOUBLE_EQ(linhas.Agregado(QStringLiteral("QtdTotal")), 0);
    EXPECT_THROW(linhas.Agregado(QStringLiteral("Media")), EvdErro);
    linhas.SetFiltrado(true);
    // Removing lot 1 takes it out of the full list, unlike a row marked 'E', which is only hidden.
    // Two rows remain, lots 2 and 3, and lot 3 is now the first visible one.
    linhas.Remove(0);
    EXPECT_EQ(linhas.Todas().size(), 2u);
    EXPECT_EQ(linhas.Visivel(0).cdLote, QStringLiteral("3"));
}

class CargaAnimal : public TTesteRebanho {
protected:
    // A load with the GTA ticked and its five columns filled in. PercBonificacao is deliberately
    // not set here, and the insert test expects it to be stored as NULL.
    TCargaAnimal carga() {
        TCargaAnimal c;
        c.cdEmpresa = QStringLiteral("1");
        c.vlTotal = 1000;
        c.qtPesoTotal = 500;
        c.incluiGTA = true;
        c.GTA = QStringLiteral("G-12");
        c.dtGTA = QDate(2025, 5, 30);
        c.dtCarregamento = QDate(2025, 5, 31);
        c.dtRetiradaRacao = QDate(2025, 5, 30);
        c.hrRetiradaRacao = QTime(18, 30);
        c.PesoCarcacas = 400;
        c.PercCarneMagra = 58.5;
        return c;
    }
    // Uses a query of its own, so q is left alone. A missing load gives an invalid QVariant, while
    // a NULL column of an existing load gives a valid one that is null. The deletion check relies
    // on that difference.
    QVariant valor(const QString& coluna, qint64 codigo) {
        TvdQuery c(&r.Conexao());
        c.SQL() << QStringLiteral("SELECT %1 FROM emrCargaAnimal WHERE cdCargaAnimal = %2").arg(coluna).arg(codigo);
        c.Open();
        return c.IsEmpty() ? QVariant() : c.Fields(0).Value();
    }
};

TEST_F(CargaAnimal, InsereComGTAEAlteraSemElaAnulandoAsCincoColunas) {
    // The same data inserted twice must give two separate loads. The second one, b, serves as the
    // control that updating and deleting a leave other loads alone.
    const qint64 a = InsereCargaAnimal(q, carga());
    const qint64 b = InsereCargaAnimal(q, carga());
    EXPECT_GT(a, 0);
    EXPECT_NE(a, b);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("vlTotal"), a).toDouble(), 1000);
    EXPECT_EQ(valor(QStringLiteral("GTA"), a).toString(), QStringLiteral("G-12"));
    EXPECT_EQ(valor(QStringLiteral("dtCarregamento"), a).toDate(), QDate(2025, 5, 31));
    // The column is read as a date and time, and only the time part is compared.
    EXPECT_EQ(valor(QStringLiteral("hrRetiradaRacao"), a).toDateTime().time(), QTime(18, 30));
    EXPECT_EQ(valor(QStringLiteral("cdEmpresa"), a).toInt(), 1);
    EXPECT_TRUE(valor(QStringLiteral("PercBonificacao"), a).isNull());

    // unticking the GTA clears what was typed; values of 0 become NULL; the farm stays
    TCargaAnimal c = carga();
    // The GTA number, dates and time from carga() are still set in c, so the NULLs expected below
    // come from this flag and not from empty fields.
    c.incluiGTA = false;
    c.vlTotal = 0;
    c.PesoCarcacas = 0;
    c.cdEmpresa = QStringLiteral("2");
    AtualizaCargaAnimal(q, QString::number(a), c);
    // The first five columns are cleared by the unticked GTA, the last two because their value was
    // 0.
    for (const char* coluna : {"GTA", "dtGTA", "dtCarregamento", "dtRetiradaRacao", "hrRetiradaRacao", "vlTotal", "PesoCarcacas"})
        EXPECT_TRUE(valor(QString::fromLatin1(coluna), a).isNull()) << coluna;
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("qtPesoTotal"), a).toDouble(), 500);
    // The update was given farm 2, but the farm set at insertion is kept.
    EXPECT_EQ(valor(QStringLiteral("cdEmpresa"), a).toInt(), 1);
    EXPECT_EQ(valor(QStringLiteral("GTA"), b).toString(), QStringLiteral("G-12"));

    ExcluiCargaAnimal(q, QString::number(a));
    // isValid is used and not isNull, because the row itself must be gone.
    EXPECT_FALSE(valor(QStringLiteral("cdCargaAnimal"), a).isValid());
    EXPECT_TRUE(valor(QStringLiteral("cdCargaAnimal"), b).isValid());
}

// Farm 3 has nursery and finishing, farm 4 rearing and finishing but no nursery.
struct CasoFase {
    const char* nome;
    // granja is the receiving farm and faseVenda the phase the animals are sold from.
    int granja, faseVenda;
    // Either a letter (A, F or H) or a phase number as text: "6" stands for a lot already in
    // finishing.
    const char* situacao;
    int esperada;
};
void PrintTo(const CasoFase& c, std::ostream* os) { *os << c.nome; }

// WithParamInterface adds only the parameter to the herd fixture. TestWithParam would bring in a
// second ::testing::Test base.
class FaseDestino : public TTesteRebanho, public ::testing::WithParamInterface<CasoFase> {
protected:
    void SetUp() override {
        // The base set-up runs first, before r is used to add the two farms.
        TTesteRebanho::SetUp();
        r.Executa(QStringLiteral("INSERT INTO emrEmpresa (cdEmpresa, nmEmpresa, flSPS, flPreCreche, flCreche, flRecria, flTerminacao) "
                                 "VALUES (3, 'COM CRECHE', 'C', 'N', 'S', 'N', 'S')"));
        r.Executa(QStringLiteral("INSERT INTO emrEmpresa (cdEmpresa, nmEmpresa, flSPS, flPreCreche, flCreche, flRecria, flTerminacao) "
                                 "VALUES (4, 'SEM CRECHE', 'T', 'N', 'N', 'S', 'S')"));
    }
};

TEST_P(FaseDestino, FaseEmQueOLoteRecebe) {
    const CasoFase& c = GetParam();
    EXPECT_EQ(TMrCadVendaLoteIAEController::RetornaFaseDestino(q, QString::number(c.granja), c.faseVenda, QString::fromLatin1(c.situacao)),
              c.esperada);
}

// The letters A, F and H give the same result. Selling from phase 4 gives 4 on farm 3, which has a
// nursery, and 5 on farm 4, which has none. A lot already in phase 6 receives in 6 whichever phase
// the animals come from. Maternity, passed as 2 or as 0, gives 4 on farm 3, and a sale from phase
// 6 stays in 6 even for an open lot.
INSTANTIATE_TEST_SUITE_P(Casos, FaseDestino,
                         ::testing::Values(CasoFase{"aberto_com_creche", 3, 4, "A", 4}, CasoFase{"fechado_com_creche", 3, 4, "F", 4},
                                           CasoFase{"hospital_com_creche", 3, 4, "H", 4}, CasoFase{"aberto_sem_creche", 4, 4, "A", 5},
                                           CasoFase{"fechado_sem_creche", 4, 4, "F", 5}, CasoFase{"hospital_sem_creche", 4, 4, "H", 5},
                                           CasoFase{"lote_na_terminacao_recebe_da_creche", 3, 4, "6", 6},
                                           CasoFase{"lote_na_terminacao_recebe_da_terminacao", 4, 6, "6", 6},
                                           CasoFase{"maternidade_nao_reduz", 3, 2, "A", 4},
                                           CasoFase{"maternidade_gravada_como_zero", 3, 0, "A", 4},
                                           CasoFase{"terminacao_para_aberto", 4, 6, "A", 6}),
                         [](const ::testing::TestParamInfo<CasoFase>& i) { return std::string(i.param.nome); });

}  // namespace

// The sale of sows and boars without a window: the event a sale is measured from and the
// cull before it, and how a load's weight and value are shared among its animals.
#include "events/sows/VendaMatrizRegras.h"

#include <gtest/gtest.h>

namespace {

// Builds one history row. The operation name comes last here so that it can be omitted, although
// the struct holds it between the flag and the code.
TLinhaHistoricoVenda linha(const QDate& data, char flag, int codigo, char situacao, const char* operacao = "") {
    return {data, QLatin1Char(flag), QString::fromUtf8(operacao), codigo, QLatin1Char(situacao)};
}

// One history with the sale being looked at, followed by the event the sale must be measured from
// and the cull that must be reported.
struct CasoAnterior {
    const char* nome;
    QList<TLinhaHistoricoVenda> historico;  // newest first
    char situacao;                          // the animal's situation now
    int cdVenda;                            // -1: a new row
    // True when the sale recorded a cull of its own, which must then not serve as the previous
    // event.
    bool ocorrenciaPropria;
    QDate data;  // the previous event's date (invalid: none)
    char flag;
    int codigo;
    bool jaDescartado;
    // Code of the cull, or -1 when there is none to report.
    int descarteAnterior;
};
void PrintTo(const CasoAnterior& c, std::ostream* os) { *os << c.nome; }

// The dates ascend from d1 to d4, so a history, being newest first, lists them from the highest
// number down.
const QDate d1{2025, 1, 10}, d2{2025, 2, 10}, d3{2025, 3, 10}, d4{2025, 4, 10};

class AnteriorDaVendaTabela : public ::testing::TestWithParam<CasoAnterior> {};

TEST_P(AnteriorDaVendaTabela, AchaOEventoEODescarteAnterior) {
    const CasoAnterior& c = GetParam();
    const TAnteriorVenda r = AnteriorDaVenda(c.historico, QLatin1Char(c.situacao), QLatin1Char('V'), c.cdVenda, c.ocorrenciaPropria);
    EXPECT_EQ(r.data, c.data);
    // Flag and code are compared only when an event is expected. In the other rows ' ' and -1
    // merely fill the fields.
    if (c.data.isValid()) {
        EXPECT_EQ(r.flag, QLatin1Char(c.flag));
        EXPECT_EQ(r.codigo, c.codigo);
    }
    EXPECT_EQ(r.jaDescartado, c.jaDescartado);
    EXPECT_EQ(r.cdOcorrenciaDescarte, c.descarteAnterior);
}

// Sale 90 with its own cull 71 skips it and is measured from the mating on d2, yet 71 is still
// reported. With the cull made earlier, on d3, that cull is itself the previous event. If nothing
// precedes the sale's own cull, neither an event nor a cull is returned. The names become test
// names unchanged, so they must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Venda, AnteriorDaVendaTabela,
    ::testing::Values(
        CasoAnterior{"nova_linha_toma_o_ultimo_evento",
                     {linha(d3, 'C', 30, 'A', "Cobertura"), linha(d2, 'D', 20, 'A'), linha(d1, 'E', 1, 'A')}, 'A', -1, false, d3, 'C', 30,
                     false, -1},
        CasoAnterior{"nova_linha_de_descartada_guarda_o_descarte",
                     {linha(d3, '2', 70, 'D', "Descarte"), linha(d2, 'C', 30, 'A'), linha(d1, 'E', 1, 'A')}, 'D', -1, false, d3, '2', 70,
                     true, 70},
        CasoAnterior{"nova_linha_sem_historico", {}, 'A', -1, false, QDate(), ' ', -1, false, -1},
        CasoAnterior{"venda_com_descarte_proprio_mede_do_evento_antes_do_descarte",
                     {linha(d4, 'V', 90, 'V', "Venda"), linha(d4, '2', 71, 'D', "Descarte"), linha(d2, 'C', 30, 'A', "Cobertura"),
                      linha(d1, 'E', 1, 'A')},
                     'V', 90, true, d2, 'C', 30, true, 71},
        CasoAnterior{"venda_de_descartada_antes_mede_do_descarte",
                     {linha(d4, 'V', 90, 'V', "Venda"), linha(d3, '2', 72, 'D', "Descarte"), linha(d2, 'C', 30, 'A'), linha(d1, 'E', 1, 'A')},
                     'V', 90, false, d3, '2', 72, true, 72},
        CasoAnterior{"venda_sem_descarte_mede_do_evento_antes_dela",
                     {linha(d4, 'V', 90, 'V'), linha(d2, 'C', 30, 'A'), linha(d1, 'E', 1, 'A')}, 'V', 90, false, d2, 'C', 30, false, -1},
        CasoAnterior{"venda_fora_do_historico_nao_tem_anterior", {linha(d2, 'C', 30, 'A')}, 'V', 91, false, QDate(), ' ', -1, false, -1},
        CasoAnterior{"so_o_proprio_descarte_antes_da_venda_nao_conta",
                     {linha(d4, 'V', 90, 'V'), linha(d4, '2', 71, 'D')}, 'V', 90, true, QDate(), ' ', -1, false, -1}),
    [](const ::testing::TestParamInfo<CasoAnterior>& i) { return std::string(i.param.nome); });

TEST(CargaVenda, PesoMostradoAoAdicionarEAParteDoTotalNaquelaHora) {
    TAnimaisVenda carga;
    QList<double> mostrados;
    for (int i = 0; i < 3; ++i) {
        TAnimalVenda a;
        a.cdAnimal = QString::number(i + 1);
        // The suggested weight is the total divided by the rows already present plus the new one:
        // 300 / 1, 300 / 2, 300 / 3. It must be asked for before the row is appended, and earlier
        // rows keep what they were given.
        a.peso = carga.PesoNovaLinha(false, 0, 300);
        mostrados << a.peso;
        carga.Linhas << a;
    }
    EXPECT_EQ(mostrados, (QList<double>{300, 150, 100}));
    // the save writes the even share, whatever the grid showed
    for (int i = 0; i < 3; ++i) {
        // The first row still holds 300, but its saved weight is 300 / 3 = 100 and its value 900 /
        // 3 = 300, the same as for the others.
        EXPECT_DOUBLE_EQ(PesoSaidaVenda(false, carga.Linhas.at(i).peso, 300, 3), 100);
        EXPECT_DOUBLE_EQ(ValorVendaAnimal(false, 900, carga.Linhas.at(i).peso, 300, 3), 300);
    }
    EXPECT_DOUBLE_EQ(carga.PesoNovaLinha(false, 0, 0), 0);
}

TEST(CargaVenda, PesosIndividuaisDividemOValorPeloPeso) {
    TAnimaisVenda carga;
    for (double p : {100.0, 200.0}) {
        TAnimalVenda a;
        // With individual weights the typed weight is taken as it is, and the load's total of 0
        // plays no part.
        a.peso = carga.PesoNovaLinha(true, p, 0);
        carga.Linhas << a;
    }
    EXPECT_DOUBLE_EQ(carga.PesoTotal(), 300);
    // The value follows the weight: 900 * 100 / 300 = 300 for the first animal and 900 * 200 / 300
    // = 600 for the second, which together give back the 900.
    EXPECT_DOUBLE_EQ(ValorVendaAnimal(true, 900, 100, 300, 2), 300);
    EXPECT_DOUBLE_EQ(ValorVendaAnimal(true, 900, 200, 300, 2), 600);
    EXPECT_DOUBLE_EQ(PesoSaidaVenda(true, 200, 300, 2), 200);
    // no value: nothing to share; no total weight: shared by head, never a division by zero
    EXPECT_DOUBLE_EQ(ValorVendaAnimal(true, 0, 100, 300, 2), 0);
    // With a total weight of zero the value is split by the number of animals, 900 / 2 = 450.
    EXPECT_DOUBLE_EQ(ValorVendaAnimal(true, 900, 0, 0, 2), 450);
}

// Both animals carry the number 7 and differ in sex, so an animal is identified by the two
// together. Only gravada has a sale code, and it is added twice on purpose.
TEST(CargaVenda, RemoverVendaGravadaAGuardaUmaVez) {
    TAnimaisVenda carga;
    TAnimalVenda gravada, nova;
    gravada.sexo = QLatin1Char('M');
    gravada.cdAnimal = QStringLiteral("7");
    gravada.cdVenda = QStringLiteral("40");
    nova.sexo = QLatin1Char('R');
    nova.cdAnimal = QStringLiteral("7");
    carga.Linhas << gravada << nova << gravada;
    EXPECT_TRUE(carga.Contem(QLatin1Char('M'), QStringLiteral("7")));
    EXPECT_FALSE(carga.Contem(QLatin1Char('R'), QStringLiteral("8")));
    carga.Remove(1);  // added since the load was opened: nothing to undo
    EXPECT_TRUE(carga.Excluidos.isEmpty());
    // Removing a row shifts the rest down, so index 0 is the second copy on the next call. The
    // load ends up empty, but sale 40 is kept in Excluidos only once.
    carga.Remove(0);
    carga.Remove(0);  // the same sale again
    EXPECT_EQ(carga.Quantidade(), 0);
    ASSERT_EQ(carga.Excluidos.size(), 1);
    EXPECT_EQ(carga.Excluidos.first().cdVenda, QStringLiteral("40"));
}

}  // namespace

// The farm checks over animals and lots written here with dates counted from today, on farm 1
// with a checks settings row of its own (the fixture's animals are sold first, so only the
// animals written by a test can show up).
#include "TesteRelatoriosBase.h"
#include "data/herd/FabricaRacaoTeste.h"
#include "core/db/TabelasTemp.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "data/herd/ProgressoDados.h"
#include "data/reports/mrSQLChecagensGranja.h"

#include <gtest/gtest.h>

namespace {

using TC = TmrSQLChecagensGranja;
// Read once when the program loads, so the dates written to the database and the dates expected
// from the report are offsets from the same day.
const QDate hoje = QDate::currentDate();
// Form used inside quoted SQL date literals.
QString iso(const QDate& d) { return d.toString(Qt::ISODate); }
// Form in which the report's text columns hold dates, for example CampoAuxiliar3; the Previsao
// column is compared as a real date instead.
QString br(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// Every check off; a test turns on what it looks at.
struct TConfig {
    // Column names of the checks to switch on, spelled exactly as in GravaConfiguracao. A name
    // that matches none of them raises no error: its check just stays at 'N'.
    QStringList ligados;
    // Limits in days. The tests rely on these defaults, placing one animal on the limit and one a
    // day past it (240 and 241, 15 and 16, 120 and 121), and the limits also appear in the
    // expected titles, so changing a default breaks both.
    int idadeMarra = 240, vazia = 15, gestante = 120, lactante = 30, descartada = 30, descartado = 30, parado = 30, saidaLote = 10;
};

// The farm's settings row (farm 1).
void GravaConfiguracao(TRebanhoTeste& r, const TConfig& c) {
    // Gives a quoted SQL literal, 'S' when the column name is in ligados and 'N' otherwise; the
    // comparison is case-sensitive.
    auto fl = [&](const char* f) { return c.ligados.contains(QLatin1String(f)) ? QStringLiteral("'S'") : QStringLiteral("'N'"); };
    // Values are matched to columns by position: twelve flags, then eight limits, both in the
    // order of the column list. The arg calls bind to the last literal only, so %1 to %8 are the
    // limits. The key 71 and farm 1 are fixed, so an earlier row of the farm has to be deleted
    // before this runs.
    r.Executa(QStringLiteral("INSERT INTO emrChecagensGranja (cdChecagensGranja, cdEmpresa, flMarras, flVazias, flGestantes, "
                             "flLactantes, flDescartadas, flDescartados, flReprodutoresParados, flSaidaLotes, flEstoqueIngrediente, "
                             "flEstoqueRacao, flEstoqueVacina, flEstoqueMaterial, IdadeMarra, nuDiasVazia, nuDiasGestante, "
                             "nuDiasLactante, nuDiasDescartada, nuDiasDescartado, nuDiasParado, nuDiasSaidaLote) VALUES (71, 1, ") +
              QStringList{fl("flMarras"), fl("flVazias"), fl("flGestantes"), fl("flLactantes"), fl("flDescartadas"), fl("flDescartados"),
                          fl("flReprodutoresParados"), fl("flSaidaLotes"), fl("flEstoqueIngrediente"), fl("flEstoqueRacao"),
                          fl("flEstoqueVacina"), fl("flEstoqueMaterial")}
                  .join(QLatin1Char(',')) +
              QStringLiteral(",%1,%2,%3,%4,%5,%6,%7,%8)")
                  .arg(c.idadeMarra)
                  .arg(c.vazia)
                  .arg(c.gestante)
                  .arg(c.lactante)
                  .arg(c.descartada)
                  .arg(c.descartado)
                  .arg(c.parado)
                  .arg(c.saidaLote));
}

// Fixture for the checks over animals. A test calls configura, writes its animals, then gera, and
// reads the rows through q. The helpers share that one query, so whatever opens it again, such as
// linhas, replaces the rows being read.
class ChecagensGranja : public TTesteRelatorios {
protected:
    // The base is set up first because the farm and r are used right after it. Animals already in
    // the database become 'V' so that they stay out of the lists, and the settings row is removed
    // so that configura can insert its own. A test that skips configura therefore runs on a farm
    // with no settings.
    void SetUp() override {
        TTesteRelatorios::SetUp();
        EscolheGranja(QStringLiteral("1"));
        r.Executa(QStringLiteral("UPDATE emrMatriz SET flSituacao = 'V'"));
        r.Executa(QStringLiteral("UPDATE emrReprodutor SET flSituacao = 'V'"));
        r.Executa(QStringLiteral("UPDATE emrLote SET flSituacao = 'A', flSituacao2 = NULL"));
        r.Executa(QStringLiteral("DELETE FROM emrChecagensGranja WHERE cdEmpresa = 1"));
    }
    // Clears the translation hook even if the test that set it failed; left in place, it would go
    // on changing the titles that later tests compare.
    void TearDown() override {
        DefineGanchoTraducao(nullptr);
        TTesteRelatorios::TearDown();
    }
    void configura(const TConfig& c) { GravaConfiguracao(r, c); }
    // Writes a gilt aged idade days and returns her key. InsereMatriz is not given the birth date,
    // so it is set by a second statement.
    int marra(const QString& id, int idade) {
        const int m = r.InsereMatriz(id, hoje.addDays(-30));
        r.Executa(QStringLiteral("UPDATE emrMatriz SET dtNascimento = '%1' WHERE cdMatriz = %2").arg(iso(hoje.addDays(-idade))).arg(m));
        return m;
    }
    // Writes a boar that entered diasEntrada days ago and returns his key. Both flags are set to
    // 'N' explicitly, so a test that needs the other case changes them itself, as the discard test
    // does with flEhSemen.
    int reprodutor(const QString& id, int diasEntrada) {
        const int k = r.InsereReprodutor(id, hoje.addDays(-diasEntrada));
        r.Executa(QStringLiteral("UPDATE emrReprodutor SET flEhSemen = 'N', flRufiao = 'N' WHERE cdReprodutor = %1").arg(k));
        return k;
    }
    // The generated lines, in the order of the report.
    void gera() {
        // Generates without progress reporting, lending q to the generator; the same query is then
        // opened again on the finished table.
        TC::GeraChecagensGranja(nullptr, q);
        // The expected lists depend on this order: by check first, then the longest wait, then the
        // identification to settle ties.
        Abre(QStringLiteral("SELECT * FROM ") + RetornaTabelaTemp(QStringLiteral("ChecagensGranja")) +
             QStringLiteral(" ORDER BY Ordem, Dias DESC, Identificacao"));
    }
    // Reads one column from the first row to the last and leaves q past the end, which is why the
    // tests call q.First() before looking at single fields.
    QStringList coluna(const QString& nome) {
        QStringList v;
        for (q.First(); !q.Eof(); q.Next()) v << q.FieldByName(nome).AsString().trimmed();
        return v;
    }
    // Trimmed text of the current row. Where a test must tell NULL from an empty text, it looks at
    // Value().isNull() instead.
    QString texto(const QString& nome) { return q.FieldByName(nome).AsString().trimmed(); }
    // Counts every row of the table, but through q, so the rows opened by gera are gone
    // afterwards.
    int linhas() {
        Abre(QStringLiteral("SELECT COUNT(*) FROM ") + RetornaTabelaTemp(QStringLiteral("ChecagensGranja")));
        return q.Fields(0).AsInteger();
    }
};

TEST_F(ChecagensGranja, MarrasAlemDaIdadeComTituloDoTermoDaGranja) {
    // Age in days that the forecast adds to the birth date; it is separate from the 240-day limit
    // that decides who is listed.
    ContextoGranja.IdadeCoberturaLeitoa_R = 220;
    ContextoGranja.flNome1 = QStringLiteral("M");
    configura({{"flMarras"}});
    marra(QStringLiteral("G241"), 241);
    // Exactly on the limit, so she is left out: the check wants more than 240 days.
    marra(QStringLiteral("G240"), 240);
    const int coberta = marra(QStringLiteral("G300"), 300);
    // The oldest of the three, yet with one cycle she no longer counts as a gilt and must not be
    // listed.
    r.Executa(QStringLiteral("UPDATE emrMatriz SET nuCiclos = 1 WHERE cdMatriz = %1").arg(coberta));
    gera();
    EXPECT_EQ(coluna(QStringLiteral("Identificacao")), QStringList{QStringLiteral("G241")});
    q.First();
    EXPECT_EQ(texto(QStringLiteral("Operacao")), QStringLiteral("Marrãs com mais de 240 dias de idade"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("Ordem")).AsInteger(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("Dias")).AsInteger(), 241);
    // Birth 241 days ago plus 220 days gives a forecast 21 days in the past.
    EXPECT_EQ(q.FieldByName(QStringLiteral("Previsao")).Value().toDate(), hoje.addDays(-241 + 220));
    EXPECT_EQ(texto(QStringLiteral("nmIdentificacao")), QStringLiteral("Marrã"));
    EXPECT_EQ(texto(QStringLiteral("nmCampoAuxiliar1")), QStringLiteral("Ciclo"));
    EXPECT_EQ(texto(QStringLiteral("CampoAuxiliar1")), QStringLiteral("0"));
    EXPECT_EQ(texto(QStringLiteral("nmPrevisao")), QStringLiteral("Prev. cobertura"));

    // a farm that calls its gilts "Leitoas" reads its own term
    ContextoGranja.flNome1 = QStringLiteral("L");
    // The term is stored in the row with the title, so the check has to be generated again before
    // the changed flNome1 shows.
    gera();
    q.First();
    EXPECT_EQ(texto(QStringLiteral("Operacao")), QStringLiteral("Leitoas com mais de 240 dias de idade"));
    EXPECT_EQ(texto(QStringLiteral("nmIdentificacao")), QStringLiteral("Leitoa"));

    // the reading regenerates first when asked: a gilt written since is there
    marra(QStringLiteral("G250"), 250);
    // The first flag limits the reading to forecasts up to the given date, and the second
    // generates before reading. With the date 100 days ahead both forecasts fit (30 and 21 days
    // ago), and G250 comes first with more days.
    TC::RetornaChecagensGranja(nullptr, q, hoje.addDays(100), true, true);
    EXPECT_EQ(coluna(QStringLiteral("Identificacao")), QStringList({QStringLiteral("G250"), QStringLiteral("G241")}));
}

TEST_F(ChecagensGranja, GranjaSemConfiguracaoDeixaATabelaVazia) {
    marra(QStringLiteral("G999"), 999);
    // A leftover row from an earlier run. It must disappear too, which shows that the table is
    // emptied even when the farm has no settings.
    r.Executa(QStringLiteral("INSERT INTO ") + RetornaTabelaTemp(QStringLiteral("ChecagensGranja")) +
              QStringLiteral(" (Operacao, Ordem, Identificacao) VALUES ('antiga', 1, 'X')"));
    gera();
    EXPECT_EQ(linhas(), 0);
}

TEST_F(ChecagensGranja, DescartadosAindaNaGranjaDepoisDosDias) {
    configura({{"flDescartadas", "flDescartados"}});
    r.Executa(QStringLiteral("UPDATE OR INSERT INTO emrCausa (cdCausa, nmCausa) VALUES (7101, 'Aprumos') MATCHING (cdCausa)"));
    const int velha = marra(QStringLiteral("D31"), 500);
    const int nova = marra(QStringLiteral("D30"), 500);
    // Both sows are discarded and alike at this point; only the date of the occurrence written
    // next separates them.
    r.Executa(QStringLiteral("UPDATE emrMatriz SET flSituacao = 'D', nuCiclos = 3 WHERE cdMatriz IN (%1, %2)").arg(velha).arg(nova));
    // 31 days ago is past the limit of 30, so D31 is listed. The cause is set on the occurrence
    // itself, and its name is expected in CampoAuxiliar5.
    r.Executa(QStringLiteral("UPDATE emrOcorrencia SET cdCausa = 7101 WHERE cdOcorrencia = %1")
                  .arg(r.InsereOcorrencia(velha, 2, hoje.addDays(-31))));
    // Exactly 30 days ago, so D30 is not yet listed.
    r.InsereOcorrencia(nova, 2, hoje.addDays(-30));
    const int macho = reprodutor(QStringLiteral("R40"), 400);
    r.Executa(QStringLiteral("UPDATE emrReprodutor SET flSituacao = 'D' WHERE cdReprodutor = %1").arg(macho));
    // The occurrence belongs to a boar: the sow's key is 0 and the boar's key goes in the last
    // argument. His days count from here, 40, and not from his entry 400 days ago.
    r.InsereOcorrencia(0, 2, hoje.addDays(-40), {}, macho);
    const int semen = reprodutor(QStringLiteral("S90"), 400);
    // Discarded for 90 days, but flagged as semen, so he must stay out of the list despite being
    // far past the limit.
    r.Executa(QStringLiteral("UPDATE emrReprodutor SET flSituacao = 'D', flEhSemen = 'S' WHERE cdReprodutor = %1").arg(semen));
    r.InsereOcorrencia(0, 2, hoje.addDays(-90), {}, semen);

    gera();
    EXPECT_EQ(coluna(QStringLiteral("Identificacao")), QStringList({QStringLiteral("D31"), QStringLiteral("R40")}));
    q.First();
    EXPECT_EQ(texto(QStringLiteral("Operacao")), QStringLiteral("Matrizes/Marrãs descartadas há mais de 30 dias"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("Ordem")).AsInteger(), 5);
    EXPECT_EQ(texto(QStringLiteral("nmIdentificacao")), QStringLiteral("Matriz/Marrã"));
    EXPECT_EQ(texto(QStringLiteral("CampoAuxiliar1")), QStringLiteral("3"));
    EXPECT_EQ(texto(QStringLiteral("CampoAuxiliar2")), br(hoje.addDays(-31)));
    EXPECT_EQ(texto(QStringLiteral("CampoAuxiliar5")), QStringLiteral("Aprumos"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("Dias")).AsInteger(), 31);
    // This check has no forecast, so its heading is NULL and not an empty text.
    EXPECT_TRUE(q.FieldByName(QStringLiteral("nmPrevisao")).Value().isNull());
    q.Next();
    EXPECT_EQ(texto(QStringLiteral("Operacao")), QStringLiteral("Reprodutores descartados há mais de 30 dias"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("Ordem")).AsInteger(), 6);
    EXPECT_EQ(texto(QStringLiteral("CampoAuxiliar2")), br(hoje.addDays(-40)));
    EXPECT_EQ(q.FieldByName(QStringLiteral("Dias")).AsInteger(), 40);
    EXPECT_TRUE(q.FieldByName(QStringLiteral("nmCampoAuxiliar1")).Value().isNull());
}

TEST_F(ChecagensGranja, ReprodutorSemMontaListadoPelaEntradaSemDias) {
    configura({{"flReprodutoresParados"}});
    // Never used in a mount, so his entry date is the only one the check can show.
    reprodutor(QStringLiteral("NUNCA"), 100);
    const int velho = reprodutor(QStringLiteral("VELHO"), 400);
    const int ativo = reprodutor(QStringLiteral("ATIVO"), 400);
    // This sow exists only to carry the mounts.
    const int m = r.InsereMatriz(QStringLiteral("MX"), hoje.addDays(-300));
    r.Executa(QStringLiteral("UPDATE emrMatriz SET flSituacao = 'V' WHERE cdMatriz = %1").arg(m));
    // One covering holds all three mounts; what matters to the check is the boar and the date on
    // each mount.
    const int cob = r.InsereCobertura(m, 1, hoje.addDays(-31));
    r.Executa(QStringLiteral("UPDATE emrMonta SET cdReprodutor = %1 WHERE cdMonta = %2").arg(velho).arg(r.InsereMonta(cob, 1, hoje.addDays(-31))));
    r.Executa(QStringLiteral("UPDATE emrMonta SET cdReprodutor = %1 WHERE cdMonta = %2").arg(ativo).arg(r.InsereMonta(cob, 2, hoje.addDays(-30))));
    // An older mount of the same boar. His latest one, exactly 30 days ago, is what counts, so
    // ATIVO is not idle; going by this one would list him with 200 days.
    r.Executa(QStringLiteral("UPDATE emrMonta SET cdReprodutor = %1 WHERE cdMonta = %2").arg(ativo).arg(r.InsereMonta(cob, 3, hoje.addDays(-200))));

    gera();
    // NUNCA has no value in Dias and so comes after VELHO under the descending order.
    EXPECT_EQ(coluna(QStringLiteral("Identificacao")), QStringList({QStringLiteral("VELHO"), QStringLiteral("NUNCA")}));
    q.First();
    EXPECT_EQ(texto(QStringLiteral("Operacao")), QStringLiteral("Reprodutores parados há mais de 30 dias"));
    EXPECT_EQ(texto(QStringLiteral("CampoAuxiliar6")), QStringLiteral("Cobertura"));
    EXPECT_EQ(texto(QStringLiteral("CampoAuxiliar3")), br(hoje.addDays(-31)));
    EXPECT_EQ(q.FieldByName(QStringLiteral("Dias")).AsInteger(), 31);
    q.Next();
    EXPECT_EQ(texto(QStringLiteral("CampoAuxiliar6")), QStringLiteral("Entrada na Granja"));
    EXPECT_EQ(texto(QStringLiteral("CampoAuxiliar3")), br(hoje.addDays(-100)));
    // With no mount there is nothing to count from, so Dias stays NULL although the entry date is
    // shown.
    EXPECT_TRUE(q.FieldByName(QStringLiteral("Dias")).Value().isNull());
}

// Lots of the nursery (phase 4, exit goal 60 days), N = 10.
class ChecagensLotes : public ChecagensGranja {
protected:
    // The base goes first because it selects the farm and deletes the settings row that configura
    // then writes. Tests of this fixture must not call configura again, as that would insert a
    // second row for the farm.
    void SetUp() override {
        ChecagensGranja::SetUp();
        ContextoGranja.DefineMeta(QStringLiteral("IdadeSaida_C"), 60);
        configura({{"flSaidaLotes"}});
    }
    // The lot row gets no dates of its own, so ages and forecasts have to come from its movements.
    void lote(int cd, const QString& nome, const QString& fase) {
        r.InsereLoteComDatas(cd, nome, fase, {}, {}, {});
    }
    // Writes one movement of the lot. The sign of quantidade chooses the kind: above zero is an
    // entry 'E', anything else an exit 'S', and the signed number is stored as it is. Exits are
    // given an empty birth date.
    void movimento(int cd, int fase, int quantidade, const QDate& nascimento, const QDate& data = hoje.addDays(-20)) {
        TMovimentoTeste m;
        m.lote = cd;
        m.fase = fase;
        m.tipo = quantidade > 0 ? QStringLiteral("E") : QStringLiteral("S");
        m.data = data;
        m.quantidade = quantidade;
        m.nascimento = nascimento;
        grava(m);
    }
};

TEST_F(ChecagensLotes, PrevisaoExatamenteNDiasAtrasSaiENMaisUmFica) {
    lote(7101, QStringLiteral("EXATO"), QStringLiteral("4"));
    // Mean birth 70 days ago plus the goal of 60 puts the forecast exactly 10 days back, which is
    // the limit itself, so the lot is left out.
    movimento(7101, 4, 10, hoje.addDays(-10 - 60));
    lote(7102, QStringLiteral("PASSOU"), QStringLiteral("4"));
    // two entries: the mean birth is weighted by the quantities (3 x -77 and 1 x -67 -> -74.5)
    movimento(7102, 4, 3, hoje.addDays(-77));
    movimento(7102, 4, 1, hoje.addDays(-67));
    // The exit lowers the balance to 3 + 1 - 1 = 3 but has no part in the mean birth, which is
    // still weighted over the 4 animals that entered.
    movimento(7102, 4, -1, {});
    // a lot in the phase with only exits there has no forecast: it is left out and the rest goes on
    lote(7103, QStringLiteral("SEMENTRADA"), QStringLiteral("4"));
    // This entry has a birth date but belongs to phase 3, so it cannot supply the mean birth for
    // phase 4.
    movimento(7103, 3, 5, hoje.addDays(-200));
    movimento(7103, 4, -2, {});
    // a lot of another phase is not in the nursery's check
    lote(7104, QStringLiteral("TERMINACAO"), QStringLiteral("6"));
    // Old enough to be overdue by any goal used here, so only its phase can keep it out.
    movimento(7104, 4, 5, hoje.addDays(-300));

    gera();
    EXPECT_EQ(coluna(QStringLiteral("Identificacao")), QStringList{QStringLiteral("PASSOU")});
    q.First();
    EXPECT_EQ(q.FieldByName(QStringLiteral("Ordem")).AsInteger(), 21);
    EXPECT_EQ(texto(QStringLiteral("Operacao")), QStringLiteral("Lotes da Creche que já passaram 10 dias da previsão de saída"));
    EXPECT_EQ(texto(QStringLiteral("CampoAuxiliar4")), QStringLiteral("3"));
    // The mean age of 74.5 days is cut to 74.
    EXPECT_EQ(q.FieldByName(QStringLiteral("Dias")).AsInteger(), 74);
    // The fraction is cut from the whole date and not from the offset: 14.5 days ago falls to the
    // earlier day, 15 days ago.
    EXPECT_EQ(q.FieldByName(QStringLiteral("Previsao")).Value().toDate(), hoje.addDays(-15));  // INT(-74.5 + 60)
    EXPECT_EQ(texto(QStringLiteral("nmCampoAuxiliar4")), QStringLiteral("Saldo"));
    EXPECT_EQ(texto(QStringLiteral("nmDias")), QStringLiteral("Dias na fase"));

    // one day more: the forecast lies N + 1 days back and the lot stays
    r.Executa(QStringLiteral("UPDATE emrMovAnimais SET dtNascimento = '%1' WHERE cdLote = 7101").arg(iso(hoje.addDays(-11 - 60))));
    // EXATO's forecast is now -71 + 60 = -11, past the limit of 10. PASSOU still comes first
    // because its 74 days exceed the 71 of EXATO.
    gera();
    EXPECT_EQ(coluna(QStringLiteral("Identificacao")), QStringList({QStringLiteral("PASSOU"), QStringLiteral("EXATO")}));
}

TEST_F(ChecagensLotes, GranjaDeDesmameSegregadoSoChecaOsLotesDaFaseZero) {
    // With this setting the nursery lot below, born 200 days ago and plainly overdue, must not be
    // listed.
    ContextoGranja.flSPS = QStringLiteral("D");
    lote(7101, QStringLiteral("CRECHE"), QStringLiteral("4"));
    movimento(7101, 4, 10, hoje.addDays(-200));
    // The lot row carries the phase as 'F' while its movements carry it as 0; the two have to go
    // together for the lot to be found.
    lote(7105, QStringLiteral("MATERNIDADE"), QStringLiteral("F"));
    movimento(7105, 0, 6, hoje.addDays(-30), hoje.addDays(-25));
    movimento(7105, 0, 2, hoje.addDays(-20), hoje.addDays(-22));
    // Leaves a balance of 6 + 2 - 3 = 5, while the mean birth is still taken over the 8 that
    // entered.
    movimento(7105, 0, -3, {}, hoje.addDays(-5));
    lote(7106, QStringLiteral("VENDIDO"), QStringLiteral("F"));
    movimento(7106, 0, 4, hoje.addDays(-30));
    // Takes out all 4 animals. With a balance of zero the lot has nothing left to sell and is not
    // listed.
    movimento(7106, 0, -4, {});
    lote(7107, QStringLiteral("NOVO"), QStringLiteral("F"));
    // Born only 9 days ago, so it has animals but is not overdue.
    movimento(7107, 0, 4, hoje.addDays(-9));

    gera();
    EXPECT_EQ(coluna(QStringLiteral("Identificacao")), QStringList{QStringLiteral("MATERNIDADE")});
    q.First();
    EXPECT_EQ(q.FieldByName(QStringLiteral("Ordem")).AsInteger(), 20);
    EXPECT_EQ(texto(QStringLiteral("Operacao")), QStringLiteral("Lotes que já passaram 10 dias da previsão de saída"));
    EXPECT_EQ(texto(QStringLiteral("CampoAuxiliar4")), QStringLiteral("5"));
    // (6 x -30 + 2 x -20) / 8 = -27.5: the mean birth date is day -28, 28 days old
    EXPECT_EQ(texto(QStringLiteral("CampoAuxiliar3")), br(hoje.addDays(-28)));
    EXPECT_EQ(texto(QStringLiteral("CampoAuxiliar1")), QStringLiteral("28"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("Previsao")).Value().toDate(), hoje.addDays(-5));
    EXPECT_EQ(q.FieldByName(QStringLiteral("Dias")).AsInteger(), 5);
    EXPECT_EQ(texto(QStringLiteral("nmPrevisao")), QStringLiteral("Prev. venda"));
}

TEST_F(ChecagensGranja, TituloTraduzidoComApostrofoGravadoComoSeLe) {
    // The hook is called for every text that gets translated, with the original text and its key,
    // and has to fill resultado each time. The last branch returns the text unchanged so that the
    // remaining labels keep their wording.
    DefineGanchoTraducao([](const QString& texto, const QString& chave, QString& resultado) {
        // The title is found by its key and keeps the %p mark, which is replaced by the 30 days
        // after the translation. The apostrophe would end an SQL literal if it were pasted in
        // unescaped.
        if (chave == QLatin1String("* INCONSISTENCIA_7")) resultado = QStringLiteral("Machos d'água parados há mais de %p dias");
        else if (texto == QLatin1String("Dias parado")) resultado = QStringLiteral("Dias d'espera");
        else resultado = texto;
    });
    configura({{"flReprodutoresParados"}});
    reprodutor(QStringLiteral("NUNCA"), 100);
    gera();
    q.First();
    // Both the number and the apostrophe must come back from the table exactly as they would be
    // read, with no doubled quote.
    EXPECT_EQ(texto(QStringLiteral("Operacao")), QStringLiteral("Machos d'água parados há mais de 30 dias"));
    EXPECT_EQ(texto(QStringLiteral("nmDias")), QStringLiteral("Dias d'espera"));
}

TEST_F(ChecagensGranja, CancelarParaNoPassoEGuardaOQueJaFoiEscrito) {
    configura({{"flMarras", "flReprodutoresParados"}});
    marra(QStringLiteral("G300"), 300);
    reprodutor(QStringLiteral("NUNCA"), 100);
    QList<int> posicoes;
    // Starts at -1, a value no start would report, so the check for 1 below also proves that
    // inicia was called.
    int inicio = -1, maximo = 0;
    TProgressoDados progresso;
    progresso.inicia = [&](int m, int p) { maximo = m, inicio = p; };
    // settings, emptying, gilts and the next three herd checks pass; the culled sows are cancelled
    progresso.avanca = [&] {
        // The start reports position 1, so the first advance is position 2: the size is still 0
        // when it is read, and 0 + 2 is stored.
        posicoes << posicoes.size() + 2;
        // The size now includes this advance. Six advances return true; the seventh, at position
        // 8, returns false and cancels.
        return posicoes.size() < 7;
    };
    // A cancelled step ends the generation by this exception, not by a normal return.
    EXPECT_THROW(TC::GeraChecagensGranja(&progresso, q), EAbortSilencioso);
    EXPECT_EQ(inicio, 1);
    // The announced maximum must cover the position reached, 8, even though the run stopped there.
    EXPECT_GE(maximo, posicoes.last());
    Abre(QStringLiteral("SELECT Identificacao FROM ") + RetornaTabelaTemp(QStringLiteral("ChecagensGranja")));
    // The gilts were written before the cancelled step and are kept. The idle boar belongs to a
    // later check, so he is missing.
    EXPECT_EQ(coluna(QStringLiteral("Identificacao")), QStringList{QStringLiteral("G300")});

    // uncancelled, every step runs once and the idle boar is there too
    posicoes.clear();
    // The list was cleared, so positions start from 2 again; this time nothing cancels.
    progresso.avanca = [&] {
        posicoes << posicoes.size() + 2;
        return true;
    };
    TC::GeraChecagensGranja(&progresso, q);
    // The last advance lands exactly on the announced maximum, so adding a step to the generator
    // without raising its maximum fails here, even though only two checks are switched on.
    EXPECT_EQ(posicoes.last(), maximo);
    // One gilt and one boar. G300 was left over from the cancelled run, so a table not emptied
    // first would hold three rows.
    EXPECT_EQ(linhas(), 2);
}

// Sows whose summary rows the database's triggers keep: one weaned `dias` ago, one farrowed
// `dias` ago with her piglets' mean birth on the farrowing day.
TEST_F(ChecagensGranja, VaziasELactantesAlemDosDias) {
    configura({{"flVazias", "flLactantes"}});
    // Writes a sow in the given reproductive state with one cycle behind her, which separates her
    // from the gilts.
    auto matriz = [&](const QString& id, const char* estado) {
        const int m = r.InsereMatriz(id, hoje.addDays(-400));
        r.Executa(QStringLiteral("UPDATE emrMatriz SET flEstadoReprodutivo = '%1', nuCiclos = 1 WHERE cdMatriz = %2")
                      .arg(QLatin1String(estado))
                      .arg(m));
        return m;
    };
    // Writes a farrowing of 10 piglets for covering c, with none given away or received.
    auto parto = [&](int m, int c, const QDate& d) {
        const int p = r.InserePartos(m, c, 1, d, 10);
        r.Executa(QStringLiteral("UPDATE emrParto SET nuDoado = 0, nuRecebido = 0, dtMediaNascimento = dtInicioParto WHERE cdParto = %1").arg(p));
    };
    for (const auto& [id, dias] : {std::pair{"V16", 16}, std::pair{"V15", 15}}) {
        const int m = matriz(QString::fromLatin1(id), "V");
        const QDate d = hoje.addDays(-dias);
        // For V16 the weaning is 16 days ago, the farrowing 21 days before it (37 days ago) and
        // the covering 136 days before it (152 days ago), which leaves 115 days of gestation.
        const int c = r.InsereCobertura(m, 1, d.addDays(-136));
        parto(m, c, d.addDays(-21));
        // Covering, farrowing and weaning are written in the order they happen, as the later ones
        // refer to the key of the covering.
        r.InsereDesmame(m, c, 1, d, 10);
    }
    for (const auto& [id, dias] : {std::pair{"L31", 31}, std::pair{"L30", 30}}) {
        const int m = matriz(QString::fromLatin1(id), "L");
        // The covering lies 115 days before the farrowing, 146 days ago for L31. No weaning
        // follows, so she is still nursing.
        parto(m, r.InsereCobertura(m, 1, hoje.addDays(-dias - 115)), hoje.addDays(-dias));
    }

    struct TCaso {
        const char* localizacao;
        // Whether the check of empty sows should have a location column under this setting.
        bool colunaLocalizacaoVazias;
    };
    // The same animals are generated again under each setting, so any difference comes from
    // flLocalizacao alone.
    for (const TCaso& c : {TCaso{"M", true}, TCaso{"N", false}}) {
        SCOPED_TRACE(c.localizacao);
        ContextoGranja.flLocalizacao = QLatin1String(c.localizacao);
        gera();
        EXPECT_EQ(coluna(QStringLiteral("Identificacao")), QStringList({QStringLiteral("V16"), QStringLiteral("L31")}));
        q.First();
        EXPECT_EQ(texto(QStringLiteral("Operacao")), QStringLiteral("Matrizes vazias há mais de 15 dias"));
        EXPECT_EQ(q.FieldByName(QStringLiteral("Ordem")).AsInteger(), 2);
        EXPECT_EQ(texto(QStringLiteral("CampoAuxiliar6")), QStringLiteral("Desmame"));
        EXPECT_EQ(texto(QStringLiteral("CampoAuxiliar3")), br(hoje.addDays(-16)));
        EXPECT_EQ(q.FieldByName(QStringLiteral("Dias")).AsInteger(), 16);
        EXPECT_EQ(texto(QStringLiteral("nmCampoAuxiliar6")), QStringLiteral("Última operação"));
        // Only the heading of the empty sows depends on the setting; the lactating sows below are
        // expected to show "Localização" both times.
        EXPECT_EQ(q.FieldByName(QStringLiteral("nmCampoAuxiliar4")).Value().isNull(), !c.colunaLocalizacaoVazias);
        q.Next();
        EXPECT_EQ(texto(QStringLiteral("Operacao")), QStringLiteral("Matrizes com leitões com idade a mais de 30 dias"));
        EXPECT_EQ(q.FieldByName(QStringLiteral("Ordem")).AsInteger(), 4);
        // This date and the next are equal because the mean birth was set to the day of the
        // farrowing.
        EXPECT_EQ(texto(QStringLiteral("CampoAuxiliar2")), br(hoje.addDays(-31)));
        EXPECT_EQ(texto(QStringLiteral("CampoAuxiliar3")), br(hoje.addDays(-31)));
        EXPECT_EQ(q.FieldByName(QStringLiteral("Dias")).AsInteger(), 31);
        EXPECT_EQ(texto(QStringLiteral("nmCampoAuxiliar6")), QStringLiteral("Localização"));
        EXPECT_EQ(texto(QStringLiteral("nmPrevisao")), QStringLiteral("Prev. desmame"));
    }
}

TEST_F(ChecagensGranja, GestantesAlemDosDias) {
    ContextoGranja.DiasGestacao_R = 114;
    configura({{"flGestantes"}});
    // One day past the limit of 120 and one exactly on it; only the first is listed.
    for (const auto& [id, dias] : {std::pair{"G121", 121}, std::pair{"G120", 120}}) {
        const int m = r.InsereMatriz(QString::fromLatin1(id), hoje.addDays(-400));
        r.Executa(QStringLiteral("UPDATE emrMatriz SET flEstadoReprodutivo = 'G', nuCiclos = 1 WHERE cdMatriz = %1").arg(m));
        r.InsereCobertura(m, 2, hoje.addDays(-dias));
    }
    gera();
    EXPECT_EQ(coluna(QStringLiteral("Identificacao")), QStringList{QStringLiteral("G121")});
    q.First();
    EXPECT_EQ(q.FieldByName(QStringLiteral("Ordem")).AsInteger(), 3);
    EXPECT_EQ(texto(QStringLiteral("Operacao")), QStringLiteral("Matrizes gestantes há mais de 120 dias"));
    EXPECT_EQ(texto(QStringLiteral("CampoAuxiliar3")), br(hoje.addDays(-121)));
    EXPECT_EQ(q.FieldByName(QStringLiteral("Dias")).AsInteger(), 121);
    // Covering 121 days ago plus the 114 days set above gives a farrowing forecast 7 days in the
    // past.
    EXPECT_EQ(q.FieldByName(QStringLiteral("Previsao")).Value().toDate(), hoje.addDays(-121 + 114));
    EXPECT_EQ(texto(QStringLiteral("nmCampoAuxiliar3")), QStringLiteral("Data da cobertura"));
    EXPECT_EQ(texto(QStringLiteral("nmPrevisao")), QStringLiteral("Prev. parto"));
}

TEST_F(ChecagensGranja, VacinasEMateriaisAbaixoDoMinimo) {
    configura({{"flEstoqueVacina", "flEstoqueMaterial"}});
    // Writes a vaccine with one purchase and its minimum stock for farm 1. Nothing is consumed, so
    // the stock is the quantity bought.
    auto vacina = [&](int cd, const QString& nome, const char* situacao, double compra, double minimo) {
        // The name and the situation go into one arg call, so both marks are filled in a single
        // pass and a percent sign in the name would not be taken for a mark.
        r.Executa(QStringLiteral("INSERT INTO emrVacina (cdVacina, nmVacina, flTipo, relacaoUnidade, flSituacao, unidadeCompra, unidadeConsumo) "
                                 "VALUES (%1, '%2', 'V', 10, '%3', 'Frasco', 'Dose')")
                      .arg(cd)
                      .arg(nome, QLatin1String(situacao)));
        // The mark %1 occurs twice and is filled both times: cd serves as the key of the entry and
        // as the vaccine it belongs to.
        r.Executa(QStringLiteral("INSERT INTO emrLancamentoVacina (cdLancamentoVacina, cdEmpresa, cdVacina, dtLancamento, flTipoLancamento, "
                                 "qtVacina, vlUnitario) VALUES (%1, 1, %1, '%2', 'C', %3, 4)")
                      .arg(cd)
                      .arg(iso(hoje.addDays(-5)))
                      .arg(compra));
        r.Executa(QStringLiteral("INSERT INTO emrEstoqueMinimoVacina (cdVacina, cdEmpresa, qtEstoqueMinimo) VALUES (%1, 1, %2)").arg(cd).arg(minimo));
    };
    vacina(7101, QStringLiteral("VAC BAIXA"), "A", 2, 5);
    vacina(7102, QStringLiteral("VAC OK"), "A", 6, 5);
    // Below its minimum (1 against 5) but inactive, so it must not be listed.
    vacina(7103, QStringLiteral("VAC INATIVA"), "I", 1, 5);
    // The same for a material, always active here; vaccines and materials can share the keys 7101
    // and 7102 because they live in separate tables.
    auto material = [&](int cd, const QString& nome, double compra, double minimo) {
        r.Executa(QStringLiteral("INSERT INTO emrMaterial (cdMaterial, nmMaterial, flSituacao) VALUES (%1, '%2', 'A')").arg(cd).arg(nome));
        r.Executa(QStringLiteral("INSERT INTO emrLancamentoMaterial (cdLancamentoMaterial, cdEmpresa, cdMaterial, dtLancamento, "
                                 "flTipoLancamento, qtMaterial, vlUnitario) VALUES (%1, 1, %1, '%2', 'C', %3, 4)")
                      .arg(cd)
                      .arg(iso(hoje.addDays(-5)))
                      .arg(compra));
        r.Executa(QStringLiteral("INSERT INTO emrEstoqueMinimoMaterial (cdMaterial, cdEmpresa, qtEstoqueMinimo) VALUES (%1, 1, %2)").arg(cd).arg(minimo));
    };
    material(7101, QStringLiteral("LUVA"), 4, 10);
    // Stock equal to the minimum is enough: the check lists only what is strictly below.
    material(7102, QStringLiteral("SERINGA"), 10, 10);

    gera();
    EXPECT_EQ(coluna(QStringLiteral("Identificacao")), QStringList({QStringLiteral("VAC BAIXA"), QStringLiteral("LUVA")}));
    q.First();
    EXPECT_EQ(q.FieldByName(QStringLiteral("Ordem")).AsInteger(), 32);
    EXPECT_EQ(texto(QStringLiteral("Operacao")), QStringLiteral("Vacinas/Medicamentos com estoque abaixo do mínimo"));
    // Quantities are stored as text with a decimal comma and two places, so they are compared as
    // text.
    EXPECT_EQ(texto(QStringLiteral("CampoAuxiliar1")), QStringLiteral("5,00"));
    // The stock is in purchase units: the 2 bought, not the 20 that the relation of 10 would make
    // of them.
    EXPECT_EQ(texto(QStringLiteral("CampoAuxiliar6")), QStringLiteral("2,00"));
    EXPECT_EQ(texto(QStringLiteral("CampoAuxiliar5")), QStringLiteral("Frasco"));
    EXPECT_EQ(texto(QStringLiteral("nmCampoAuxiliar5")), QStringLiteral("Unidade"));
    q.Next();
    EXPECT_EQ(q.FieldByName(QStringLiteral("Ordem")).AsInteger(), 33);
    EXPECT_EQ(texto(QStringLiteral("Operacao")), QStringLiteral("Materiais com estoque abaixo do mínimo"));
    EXPECT_EQ(texto(QStringLiteral("CampoAuxiliar1")), QStringLiteral("10,00"));
    EXPECT_EQ(texto(QStringLiteral("CampoAuxiliar6")), QStringLiteral("4,00"));
    EXPECT_EQ(texto(QStringLiteral("nmCampoAuxiliar6")), QStringLiteral("Estoque Atual"));
}

// The feed-mill stocks over the feed-mill fixture: an ingredient below its minimum and a
// ration eaten beyond what came in.
class ChecagensFabrica : public TTesteFabrica {};

TEST_F(ChecagensFabrica, IngredientesAbaixoDoMinimoERacoesNegativas) {
    // This fixture does not derive from ChecagensGranja, so the old settings row has to be deleted
    // here before the new one is written.
    r.Executa(QStringLiteral("DELETE FROM emrChecagensGranja WHERE cdEmpresa = 1"));
    GravaConfiguracao(r, {{"flEstoqueIngrediente", "flEstoqueRacao"}});
    // Raises the minimum above what the fixture has in stock of this ingredient, which puts it on
    // the list.
    r.Executa(QStringLiteral("UPDATE efabTipoIngrediente SET qtEstoqueMinimo = 1200 WHERE cdIngrediente = 1"));
    // 100 come in and 150.5 are eaten below, leaving the -50.5 expected in CampoAuxiliar6. The
    // dates can be fixed because this check looks at the balance, not at days.
    lancaRacao(kPronta, QDate(2024, 2, 1), QStringLiteral("C"), 100, 2);
    consome(kPronta, 150.5, QDate(2024, 3, 1));
    TC::GeraChecagensGranja(nullptr, q);
    // The generator worked through this same query, so it is closed before its text is replaced.
    q.Close();
    q.SQL() = QStringList{QStringLiteral("SELECT * FROM ") + RetornaTabelaTemp(QStringLiteral("ChecagensGranja")) +
                          QStringLiteral(" ORDER BY Ordem")};
    q.Open();
    // Stops the test at once when nothing was listed, since the lines below read fields of the
    // current row.
    ASSERT_FALSE(q.IsEmpty());
    auto t = [&](const char* c) { return q.FieldByName(QLatin1String(c)).AsString().trimmed(); };
    EXPECT_EQ(t("Identificacao"), QStringLiteral("MILHO"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("Ordem")).AsInteger(), 30);
    EXPECT_EQ(t("Operacao"), QStringLiteral("Ingredientes com estoque abaixo do mínimo"));
    EXPECT_EQ(t("nmCampoAuxiliar1"), QStringLiteral("Estoque Mínimo"));
    EXPECT_EQ(t("nmCampoAuxiliar6"), QStringLiteral("Estoque Atual"));
    q.Next();
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(t("Identificacao"), QStringLiteral("PRONTA"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("Ordem")).AsInteger(), 31);
    EXPECT_EQ(t("Operacao"), QStringLiteral("Rações com estoque negativo"));
    EXPECT_EQ(t("CampoAuxiliar6"), QStringLiteral("-50,50"));
    // Rations are checked against zero and not against a minimum, so there is no heading for one.
    EXPECT_TRUE(q.FieldByName(QStringLiteral("nmCampoAuxiliar1")).Value().isNull());
    q.Next();
    // Nothing may follow: exactly these two rows, with no other ingredient or ration of the
    // fixture.
    EXPECT_TRUE(q.Eof());
}

// Lines written by hand: the reading alone.
TEST_F(ChecagensGranja, LeituraAteADataSoComChecagensDoRebanhoComPrevisao) {
    // A fixed day is enough here: the rows carry their own dates, and nothing is generated from
    // today.
    const QDate d(2031, 5, 20);
    const QString t = RetornaTabelaTemp(QStringLiteral("ChecagensGranja"));
    // Starts from an empty table, because the total of 8 rows is checked below.
    mrSQLFirebird.LimpaTabelaTemp(QStringLiteral("ChecagensGranja"));
    struct TLinha {
        int ordem;
        const char* id;
        int dias;
        // An invalid date is written as NULL, meaning a row without a forecast.
        QDate previsao;
    };
    // The rows surround the date (a day before, the day itself, a day after), tie on Dias ("a" and
    // "b", both 7), lack a forecast, or belong to the lot and stock checks (21 and 31).
    for (const TLinha& l : {TLinha{1, "antes", 5, d.addDays(-1)}, TLinha{1, "no dia", 3, d}, TLinha{1, "depois", 9, d.addDays(1)},
                            TLinha{2, "b", 7, d.addDays(-3)}, TLinha{2, "a", 7, d.addDays(-2)}, TLinha{7, "sem previsao", 40, {}},
                            TLinha{21, "lote", 30, d.addDays(-30)}, TLinha{31, "racao", 0, {}}})
        r.Executa(QStringLiteral("INSERT INTO ") + t + QStringLiteral(" (Ordem, Identificacao, Dias, Previsao) VALUES (%1, '%2', %3, %4)")
                                                           .arg(l.ordem)
                                                           .arg(QLatin1String(l.id))
                                                           .arg(l.dias)
                                                           .arg(l.previsao.isValid() ? QLatin1Char('\'') + iso(l.previsao) + QLatin1Char('\'')
                                                                                     : QStringLiteral("NULL")));
    // Limited to the date and not generated again, since generating would wipe the handwritten
    // rows.
    TC::RetornaChecagensGranja(nullptr, q, d, true, false);
    // The day itself is included and the day after is not. "lote" is dropped although its forecast
    // is 30 days old, because only herd checks pass this filter. The tie between "a" and "b" is
    // settled by name.
    EXPECT_EQ(coluna(QStringLiteral("Identificacao")),
              QStringList({QStringLiteral("antes"), QStringLiteral("no dia"), QStringLiteral("a"), QStringLiteral("b")}));
    q.First();
    EXPECT_EQ(texto(QStringLiteral("Data")), QStringLiteral("Data: 20/05/31"));

    // Without the filter the date no longer selects rows, so all 8 return, including "depois" and
    // those without a forecast.
    TC::RetornaChecagensGranja(nullptr, q, d, false, false);
    EXPECT_EQ(coluna(QStringLiteral("Identificacao")).size(), 8);

    // a farm on the running-day calendar reads the day counted from 31/12/1968
    ContextoGranja.flCalendario = QStringLiteral("S");
    // From 31/12/1968 to 10/01/1969 is 10 days, so the heading shows 10 in place of a date.
    TC::RetornaChecagensGranja(nullptr, q, QDate(1969, 1, 10), false, false);
    q.First();
    EXPECT_EQ(texto(QStringLiteral("Data")), QStringLiteral("Data: 10"));
}

}  // namespace

// The lookups and lists of the registration screens on the herd fixture (farm 1): the period
// columns of the reports, goal rows, rooms, coverings, the lot card, the sow, material and cause
// lists, and the agenda's day rules.
#include "core/db/TabelasTemp.h"
#include "core/sql/LiteralSQL.h"
#include "core/util/Excecoes.h"
#include "TesteRebanhoBase.h"
#include "support/ValoresBanco.h"

#include <QMap>

namespace {

// Each test inserts a few rows through r, calls one method of mrSQLFirebird and compares the
// columns that come back. The methods either open the shared query q themselves or only fill a
// list with SQL text, which abre then runs on q; coluna reads the result in both cases. Because
// there is one q, each new query replaces the rows of the one before, so anything needed later is
// copied out first. Some methods also depend on ContextoGranja, which tests change before the
// call. The two derived fixtures call Cadastros::SetUp first and then add lot movements or agenda
// entries of their own.
class Cadastros : public TTesteRebanho {
protected:
    // Reads one column over all rows of the open q, trimmed. Null becomes "<null>", so a test can
    // tell it from empty text. It rewinds first, so several columns can be read from one result,
    // but it leaves q past the last row: a direct FieldByName after it needs a reposition.
    QStringList coluna(const char* nome) {
        QStringList l;
        for (q.First(); !q.Eof(); q.Next())
            l << (q.FieldByName(QLatin1String(nome)).IsNull() ? QStringLiteral("<null>") : q.FieldByName(QLatin1String(nome)).AsString().trimmed());
        return l;
    }
    void abre(const QStringList& sql) {
        // q is closed before its text is replaced, since a result from the previous query may
        // still be open on it.
        q.Close();
        q.SQL() = sql;
        q.Open();
    }
    static QString s(int n) { return QString::number(n); }
};

// ---- period expressions ----------------------------------------------------------------------

TEST_F(Cadastros, PeriodoDoAnoEmTextoESobreDatas) {
    const QString quatro = mrSQLFirebird.RetornaExpressaoPeriodoAno(QStringLiteral("D.Data"), 4);
    // Four periods give four nested IIFs. The innermost falls back to NULL and is followed by the
    // four closing brackets checked below, so a month outside every group gets no period.
    EXPECT_EQ(quatro.count(QStringLiteral("IIF(")), 4);
    for (const char* grupo : {"(1,2,3), 1", "(4,5,6), 2", "(7,8,9), 3", "(10,11,12), 4"})
        EXPECT_TRUE(quatro.contains(QLatin1String(grupo))) << grupo << " in " << quatro.toStdString();
    EXPECT_TRUE(quatro.endsWith(QStringLiteral(" NULL))))"))) << quatro.toStdString();

    // One day in each month of 2025, then each month's period by the expression.
    const QString datas = RetornaTabelaTemp(QStringLiteral("Datas"));
    // The 15th keeps each date well inside its month, and Codigo equals the month number.
    for (int m = 1; m <= 12; ++m)
        r.Executa(QStringLiteral("INSERT INTO %1 (Codigo, cdEmpresa, Data) VALUES (%2, 1, %3)")
                      .arg(datas, s(m), TextoSQL(QDate(2025, m, 15).toString(Qt::ISODate))));
    // Runs the expression for k periods over the twelve dates and joins the answers in date order,
    // so position n in the text is month n.
    auto periodos = [&](int k) {
        abre({QStringLiteral("SELECT ") + mrSQLFirebird.RetornaExpressaoPeriodoAno(QStringLiteral("D.Data"), k) +
                  QStringLiteral(" AS Periodo FROM ") + datas + QStringLiteral(" D ORDER BY D.Data")});
        return coluna("Periodo").join(QLatin1Char(' '));
    };
    // A period lasts 12 / k whole months: 3 for k = 4, 2 for k = 5 and 1 for k = 12. With 5, only
    // 5 * 2 = 10 months are covered and the rest get null, not a sixth period.
    EXPECT_EQ(periodos(4), QStringLiteral("1 1 1 2 2 2 3 3 3 4 4 4"));
    EXPECT_EQ(periodos(5), QStringLiteral("1 1 2 2 3 3 4 4 5 5 <null> <null>"));  // months 11 and 12 left over
    EXPECT_EQ(periodos(12), QStringLiteral("1 2 3 4 5 6 7 8 9 10 11 12"));
}

TEST_F(Cadastros, ColunaDoPeriodoPorTipo) {
    const auto& sql = mrSQLFirebird;
    // For 53 and 99 the answer is a ready column under the alias D, not a calculation on the date,
    // so the query that uses it must have a D offering that column.
    EXPECT_EQ(sql.RetornaExpressaoPeriodoDatas(QStringLiteral("D.Data"), 53), QStringLiteral("D.Semana"));
    EXPECT_EQ(sql.RetornaExpressaoPeriodoDatas(QStringLiteral("D.Data"), 99), QStringLiteral("D.nuGrupo"));
    // With the extra flag the answer is two columns in one string, so it fits a column list but
    // not a place that takes a single value.
    EXPECT_EQ(sql.RetornaExpressaoPeriodoDatas(QStringLiteral("D.Data"), 99, true), QStringLiteral("D.DataInicioGrupo,D.nuGrupo"));
    EXPECT_EQ(sql.RetornaExpressaoPeriodoDatas(QStringLiteral("D.Data"), 12), sql.GetSQLMonth(QStringLiteral("D.Data")));
    EXPECT_EQ(sql.RetornaExpressaoPeriodoDatas(QStringLiteral("D.Data"), 4), sql.RetornaExpressaoPeriodoAno(QStringLiteral("D.Data"), 4));
}

// ---- small lookups ------------------------------------------------------------------------

TEST_F(Cadastros, MetasDaTerminacaoSaoSeteLinhasDoGrupoSeis) {
    // The six flags follow the group order, so setting only the last one selects group 6.
    mrSQLFirebird.RetornaMetasRelatorio(q, false, false, false, false, false, true);
    EXPECT_EQ(coluna("OrdemGrupo"), QStringList(7, QStringLiteral("6")));
    EXPECT_EQ(coluna("OrdemIndice"), (QStringList{"1", "2", "3", "4", "5", "6", "7"}));
    // value() counts from zero, so index 5 is the row with OrdemIndice 6. Past the end it returns
    // empty text, and a short list fails the comparison instead of crashing.
    EXPECT_EQ(coluna("nmColuna").value(5), QStringLiteral("Tipificação de carcaça"));
    EXPECT_EQ(coluna("Grupo").value(0), QStringLiteral("TERMINAÇÃO"));
    // Every group chosen: breeding first, finishing last.
    mrSQLFirebird.RetornaMetasRelatorio(q, true, true, true, true, true, true);
    const QStringList grupos = coluna("OrdemGrupo");
    // The sum comes to 54 rows.
    EXPECT_EQ(grupos.size(), 20 + 12 + 5 * 4 + 2);
    EXPECT_EQ(grupos.first(), QStringLiteral("1"));
    EXPECT_EQ(grupos.last(), QStringLiteral("6"));
}

TEST_F(Cadastros, SalaSemFaseApareceParaQualquerFase) {
    r.InsereSala(61, 4);
    r.InsereSala(62, 1);
    r.Executa(QStringLiteral("INSERT INTO emrSala (cdSala, nuSala, nmSala, cdEmpresa, cdFase) VALUES (63, 63, 'SEM FASE', 1, NULL)"));
    r.InsereSala(64, 4, 2);  // another farm's
    // The phases are passed as a comma-separated list in one string, so "1,2" asks for two phases
    // at once.
    for (const char* fases : {"4", "1,2", "6"}) {
        mrSQLFirebird.AbreSalasFase(q, QLatin1String(fases));
        EXPECT_TRUE(coluna("cdSala").contains(QStringLiteral("63"))) << fases;
        EXPECT_FALSE(coluna("cdSala").contains(QStringLiteral("64"))) << fases;
    }
    mrSQLFirebird.AbreSalasFase(q, QStringLiteral("4"));
    // The room with a null phase sorts ahead of room 61, although its code is higher. Room 62 is
    // of phase 1 and drops out.
    EXPECT_EQ(coluna("cdSala"), (QStringList{"63", "61"}));
    // Without a phase list all three rooms of the farm come back, ordered by phase. The room with
    // no phase shows an empty name rather than null, which coluna would have written as "<null>".
    mrSQLFirebird.AbreSalasFase(q);
    EXPECT_EQ(coluna("Fase"), (QStringList{"", "Reprodução", "Creche"}));
}

TEST_F(Cadastros, UltimaCoberturaIgnoraMaeDeLeite) {
    // Sow 102's last covering is a wet-nurse one (09/07/2024); her own one is 25/02.
    ASSERT_TRUE(mrSQLFirebird.RetornaUltimaCoberturaMatriz(q, s(r.M2), QDate()));
    EXPECT_EQ(q.FieldByName(QStringLiteral("Codigo")).AsInteger(), r.CobM2C1);
}

TEST_F(Cadastros, CoberturaUsaValorSoEmColunaDaTabela) {
    // The method answers whether a covering holds the value in the given column. Sow 102 has
    // coverings, while 999999 matches none and gives false, not an error.
    EXPECT_TRUE(mrSQLFirebird.CoberturaUsaValor(q, QStringLiteral("cdMatriz"), s(r.M2)));
    EXPECT_FALSE(mrSQLFirebird.CoberturaUsaValor(q, QStringLiteral("cdMatriz"), QStringLiteral("999999")));
    EXPECT_THROW(mrSQLFirebird.CoberturaUsaValor(q, QStringLiteral("cdLote"), QStringLiteral("1")), EvdErro);  // not a covering column
    // A column name cannot be bound as a parameter, so it is checked as a whole. Text that merely
    // contains a real column name is refused with the same exception as an unknown column.
    EXPECT_THROW(mrSQLFirebird.CoberturaUsaValor(q, QStringLiteral("1=1 OR cdMatriz"), QStringLiteral("1")), EvdErro);
}

TEST_F(Cadastros, TiposDePartoComLegenda) {
    QString legenda;
    // One call gives two results: the legend, as code:name pairs joined by "  -  ", and q still
    // open on the same types.
    mrSQLFirebird.RetornaTiposParto(q, legenda);
    EXPECT_TRUE(legenda.startsWith(QStringLiteral("1:Normal  -  2:Induzido  -  "))) << legenda.toStdString();
    EXPECT_EQ(q.Fields(0).AsInteger(), 1);  // left on the first row
}

TEST_F(Cadastros, TarefasDeTodasAsFasesCom99) {
    r.Executa(QStringLiteral("INSERT INTO emrPlanilhaTrabalho (cdPlanilhaTrabalho, cdEmpresa, cdTarefaPlanilhaTrabalho, cdFase, Inicio) "
                             "VALUES (1, 1, 4, 0, 10)"));
    r.Executa(QStringLiteral("INSERT INTO emrPlanilhaTrabalho (cdPlanilhaTrabalho, cdEmpresa, cdTarefaPlanilhaTrabalho, cdFase, Inicio) "
                             "VALUES (2, 1, 4, 4, 3)"));
    r.Executa(QStringLiteral("INSERT INTO emrPlanilhaTrabalho (cdPlanilhaTrabalho, cdEmpresa, cdTarefaPlanilhaTrabalho, cdFase, Inicio) "
                             "VALUES (3, 2, 4, 4, 3)"));
    // "99" lifts the phase filter but not the farm filter, so row 3 of farm 2 stays out. Row 1
    // comes before row 2 although its Inicio is larger, 10 against 3, so the list does not run by
    // Inicio.
    mrSQLFirebird.RetornaTarefasPlanilha(q, QStringLiteral("99"));
    EXPECT_EQ(coluna("cdPlanilhaTrabalho"), (QStringList{"1", "2"}));
    EXPECT_EQ(coluna("Tarefa").value(0), QStringLiteral("PESAGEM"));
    // The phase 0 entry is found only because 0 is in the list; phase 4 is not, so row 2 goes.
    mrSQLFirebird.RetornaTarefasPlanilha(q, QStringLiteral("0,1"));
    EXPECT_EQ(coluna("cdPlanilhaTrabalho"), (QStringList{"1"}));
}

TEST_F(Cadastros, LimitesDeValidacaoGravados) {
    r.Executa(QStringLiteral("INSERT INTO emrParamValidacao (cdParamValidacao, nmTela, minPermitido, maxPermitido) VALUES (9001, 'X', 1, 2)"));
    r.Executa(QStringLiteral("INSERT INTO emrParamValidacao (cdParamValidacao, nmTela, minPermitido, maxPermitido) VALUES (9002, 'X', 1, 2)"));
    // Both rows start with equal limits, so a change that reached 9002 as well would show up
    // below.
    mrSQLFirebird.AtualizaLimitesValidacao(q, QStringLiteral("9001"), 0.5, 30.25);
    // Sorting by the first column, minPermitido, puts 9001 first, since 0.5 is below the 1 still
    // held by 9002. That is why 30.25 is expected before 2.
    abre({QStringLiteral("SELECT minPermitido, maxPermitido FROM emrParamValidacao WHERE cdParamValidacao IN (9001, 9002) ORDER BY 1")});
    EXPECT_EQ(coluna("maxPermitido"), (QStringList{"30.25", "2"}));
}

TEST_F(Cadastros, RateioDasContasPorFase) {
    // Account 7 bears shares of maternity and finishing, account 8 of nursery; account 0 and
    // another farm's account never count.
    r.Executa(QStringLiteral("INSERT INTO emrContaRateioFase (cdConta, cdEmpresa, rateioReproducao, rateioMaternidade, rateioPreCreche, "
                             "rateioCreche, rateioRecria, rateioTerminacao) VALUES (7, 1, 0, 40, 0, 0, 0, 60)"));
    // The shares left out take the column's default, or null if it has none. They must not count
    // as a share: account 8 is expected only for phases 4 and 2.
    r.Executa(QStringLiteral("INSERT INTO emrContaRateioFase (cdConta, cdEmpresa, rateioCreche) VALUES (8, 1, 100)"));
    r.Executa(QStringLiteral("INSERT INTO emrContaRateioFase (cdConta, cdEmpresa, rateioRecria) VALUES (0, 1, 100)"));
    r.Executa(QStringLiteral("INSERT INTO emrContaRateioFase (cdConta, cdEmpresa, rateioRecria) VALUES (9, 2, 100)"));
    // Phase 4 finds the nursery share of account 8, and phase 6 the finishing share of account 7.
    // Phases 0 and 1 both find account 7 although its rateioReproducao is 0, so another of its
    // shares counts there. Phase 5 is empty because only the excluded accounts have a
    // rateioRecria, and 2 brings both accounts.
    const struct {
        int fase;
        const char* contas;
    } casos[] = {{0, "7"}, {1, "7"}, {3, ""}, {4, "8"}, {5, ""}, {6, "7"}, {2, "7 8"}};
    for (const auto& c : casos) {
        const bool alguma = mrSQLFirebird.RetornaRateioContasGranja(q, c.fase);
        EXPECT_EQ(coluna("cdConta").join(QLatin1Char(' ')), QLatin1String(c.contas)) << "fase " << c.fase;
        // The expected flag is true when the account text is not empty, that is, when its first
        // character is not the terminator. The method's result must therefore agree with whether
        // rows were found.
        EXPECT_EQ(alguma, *c.contas != 0) << "fase " << c.fase;
    }
    r.Executa(QStringLiteral("INSERT INTO emrGrupoFichaMatriz (IDREGISTRO, cdMatriz, cdEmpresa) VALUES (1, %1, 1)").arg(r.M1));
    r.Executa(QStringLiteral("INSERT INTO emrGrupoFichaMatriz (IDREGISTRO, cdMatriz, cdEmpresa) VALUES (2, %1, 1)").arg(r.M2));
    r.Executa(QStringLiteral("INSERT INTO emrGrupoFichaMatriz (IDREGISTRO, cdMatriz, cdEmpresa) VALUES (3, %1, 2)").arg(r.M201));
    mrSQLFirebird.ContaMatrizesGrupoFicha(q);
    // The third entry belongs to farm 2, so the count is 2. The field is read directly, without
    // coluna, while q is still on the count row.
    EXPECT_EQ(q.FieldByName("Quant").AsInteger(), 2);
}

// ---- the lot card --------------------------------------------------------------------------

class FichaMovimentosLote : public Cadastros {
protected:
    // Writes four movements for lot 30: one purchase, two deaths and one sale. Quantities are
    // signed, positive for animals coming in and negative for animals going out. Age comes from
    // the movement date less the birth date: the purchase of 1 March with birth on 1 February is
    // 28 days old.
    void SetUp() override {
        Cadastros::SetUp();
        r.InsereLote(30, QStringLiteral("4"));
        TMovimentoTeste compra{30, 4, QStringLiteral("C"), QDate(2025, 3, 1), 20, QDate(2025, 2, 1)};
        grava(compra);
        // Two deaths of one day and cause: 3 animals aged 20 days and 5 aged 28.
        TMovimentoTeste morte{30, 4, QStringLiteral("O"), QDate(2025, 3, 10), -3, QDate(2025, 2, 18)};
        morte.causa = 5;
        grava(morte);
        // The same object is changed and written again, so the second death keeps the lot, phase,
        // date and cause of the first. Those equal values are what let the two rows be merged
        // later.
        morte.quantidade = -5;
        morte.nascimento = QDate(2025, 2, 10);
        grava(morte);
        TMovimentoTeste aproveitamento{30, 4, QStringLiteral("V"), QDate(2025, 3, 12), -2, QDate(2025, 2, 1)};
        aproveitamento.tipoVenda = QStringLiteral("O");
        grava(aproveitamento);
    }
};

TEST_F(FichaMovimentosLote, MortesDoMesmoDiaSomadasComIdadePonderada) {
    // The true flag asks for merged rows. The age is weighted by the number of animals: (3 * 20 +
    // 5 * 28) / 8 = 200 / 8 = 25, where a plain mean of 20 and 28 would give 24. Quantities come
    // out without their sign.
    mrSQLFirebird.RetornaDesempenhoLote(q, QStringLiteral("30"), QStringLiteral("4"), true, {}, {});
    QMap<QString, QString> linhas;
    // The map is keyed by operation, so a second row of the same type would overwrite the first.
    // Unmerged deaths would leave 3 or 5 there instead of 8.
    for (q.First(); !q.Eof(); q.Next())
        linhas[q.FieldByName("TipoOperacao").AsString().trimmed()] =
            q.FieldByName("Quantidade").AsString() + QLatin1Char('/') + q.FieldByName("Idade").AsString();
    EXPECT_EQ(linhas.value(QStringLiteral("Morte")), QStringLiteral("8/25"));
    EXPECT_EQ(linhas.value(QStringLiteral("Compra")), QStringLiteral("20/28"));
    EXPECT_EQ(linhas.size(), 3);
}

TEST_F(FichaMovimentosLote, ConfiguracaoDaFichaEscolheOsMovimentos) {
    // No configuration: every movement, one row each.
    mrSQLFirebird.RetornaDesempenhoLote(q, QStringLiteral("30"), QStringLiteral("4"), false, {}, {});
    EXPECT_EQ(q.RecordCount(), 4);
    EXPECT_EQ(coluna("nmFase").value(0), QStringLiteral("Creche"));
    // Only purchases configured: the salvage sale always comes along, the deaths do not.
    r.Executa(QStringLiteral("INSERT INTO emrConfigRelFichaLote (IDREGISTRO, cdCampo, cdEmpresa, cdFase) VALUES (1, 2, 1, 4)"));
    mrSQLFirebird.RetornaDesempenhoLote(q, QStringLiteral("30"), QStringLiteral("4"), false, {}, {});
    EXPECT_EQ(coluna("TipoOperacao"), (QStringList{"Compra", "Venda - Aproveitamento"}));
    // Another phase's configuration does not apply.
    mrSQLFirebird.RetornaDesempenhoLote(q, QStringLiteral("30"), {}, false, {}, QDate(2025, 3, 10));
    EXPECT_EQ(q.RecordCount(), 3);
}

// ---- selection lists ---------------------------------------------------------------------

TEST_F(Cadastros, ListaDeMarrasComEstadoZero) {
    // Every existing sow gets cycles first, so the animal inserted next is the only one with
    // nuCiclos 0 and the expected list can be exact.
    r.Executa(QStringLiteral("UPDATE emrMatriz SET nuCiclos = 2"));
    const int marra = r.InsereMatriz(QStringLiteral("L1"), QDate(2025, 1, 5));
    r.Executa(QStringLiteral("UPDATE emrMatriz SET nuCiclos = 0, flEstadoReprodutivo = 'V' WHERE cdMatriz = ") + s(marra));
    TmrCustomSQL::TFiltroMatrizesSelecao f;
    f.estados = QStringLiteral("0");
    f.marras = true;
    QStringList sql;
    mrSQLFirebird.RetornaMatrizesSelecao(sql, f);
    abre(sql);
    EXPECT_EQ(coluna("cdMatriz"), QStringList{s(marra)});
    // State "0" is only a filter for animals without cycles. The column still shows the stored
    // state, here 'V' as "Vazia".
    EXPECT_EQ(coluna("EstadoReprodutivo"), QStringList{QStringLiteral("Vazia")});
    f.marras = false;  // gilts asked without the gilts flag: the conditions exclude each other
    mrSQLFirebird.RetornaMatrizesSelecao(sql, f);
    abre(sql);
    EXPECT_TRUE(q.IsEmpty());
    // Sows with cycles in a state, the sold ones left out on request.
    f.estados = QStringLiteral("'G','L','V'");
    f.ordem = QStringLiteral("M.ID1");
    // The same list is passed again on each call, and afterwards it must hold only the new
    // statement, because abre runs everything in it.
    mrSQLFirebird.RetornaMatrizesSelecao(sql, f);
    abre(sql);
    EXPECT_EQ(coluna("cdMatriz"), (QStringList{s(r.M1), s(r.M2), s(r.M3)}));
    f.excluiVendidas = true;
    mrSQLFirebird.RetornaMatrizesSelecao(sql, f);
    abre(sql);
    EXPECT_FALSE(coluna("cdMatriz").contains(s(r.M1)));
}

TEST_F(Cadastros, MateriaisMostramCustoSoComUmaGranja) {
    r.Executa(QStringLiteral("INSERT INTO emrMaterial (cdMaterial, nmMaterial, flReproducao, flMaternidade, flPreCreche, flCreche, "
                             "flRecria, flTerminacao, flSituacao) VALUES (7, 'LUVA', 'S', 'N', 'N', 'S', 'N', 'N', 'A')"));
    r.Executa(QStringLiteral("INSERT INTO emrLancamentoMaterial (cdLancamentoMaterial, cdEmpresa, cdMaterial, flTipoLancamento, "
                             "dtLancamento, qtMaterial, vlUnitario, vlCustoAtual) VALUES (1, 1, 7, 'S', '1900-01-01', 12, 2.5, 2.5)"));
    QStringList sql;
    mrSQLFirebird.RetornaMateriais(sql, {}, {}, QStringLiteral("nmMaterial"), false, true);
    abre(sql);
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName("qtMaterial").AsFloat(), 12.0);
    // The text joins the names of the phases whose flag is 'S', here flReproducao and flCreche.
    EXPECT_EQ(q.FieldByName("Fases").AsString().trimmed(), QStringLiteral("Reprodução-Creche"));
    // All farms chosen: the material alone.
    ContextoGranja.cdEmpresa = QStringLiteral("0");
    mrSQLFirebird.RetornaMateriais(sql, {}, {}, {}, false, true);
    abre(sql);
    EXPECT_EQ(q.RecordCount(), 1);
    // The column is absent from the result, not null. FindField can be asked about that through
    // Existe().
    EXPECT_FALSE(q.FindField(QStringLiteral("qtMaterial")).Existe());
}

TEST_F(Cadastros, GranjaSemMatrizesNaoVeCausasDePerdaReprodutiva) {
    // Sets the farm type in ContextoGranja before opening the list, since the method has no
    // argument for it. The last value set stays in force after the lambda returns.
    auto causas = [&](const QString& sps) {
        ContextoGranja.flSPS = sps;
        mrSQLFirebird.RetornaCausasAnimais(q, {}, false, QStringLiteral("C.cdCausa"));
        return coluna("cdCausa");
    };
    for (const char* sps : {"H", "T"}) {
        const QStringList l = causas(QLatin1String(sps));
        EXPECT_FALSE(l.contains(QStringLiteral("1")) || l.contains(QStringLiteral("2")) || l.contains(QStringLiteral("13"))) << sps;
        // Cause 3 must remain, which shows that the filter takes out particular causes and does
        // not empty the list.
        EXPECT_TRUE(l.contains(QStringLiteral("3"))) << sps;
    }
    EXPECT_TRUE(causas(QStringLiteral("C")).contains(QStringLiteral("13")));
    // With the occurrence types: one row per type of each cause, filtered by type.
    ContextoGranja.flSPS = QStringLiteral("T");
    // Gives cause 13 an occurrence of type 2, so its absence below comes from the farm type and
    // not from the type filter.
    r.Executa(QStringLiteral("INSERT INTO emrCausaOcorrencia (cdCausaOcorrencia, cdCausa, cdTipoOcorrencia) VALUES (900, 13, 2)"));
    mrSQLFirebird.RetornaCausasAnimais(q, QStringLiteral("2"), true, QStringLiteral("C.cdCausa"));
    const QStringList descarte = coluna("cdCausa");
    EXPECT_FALSE(coluna("Animais").value(0).isEmpty());
    // The expected list is read straight from the table. It runs on q too, so descarte and Animais
    // had to be taken before this line.
    abre({QStringLiteral("SELECT cdCausa FROM emrCausaOcorrencia WHERE cdTipoOcorrencia = 2 AND cdCausa NOT IN (1, 2, 13) ORDER BY cdCausa")});
    EXPECT_EQ(descarte, coluna("cdCausa"));
}

// ---- registration lists and the agenda --------------------------------------------------------

TEST_F(Cadastros, LotesDaFarmaciaSoComCodigoPositivo) {
    r.InsereLote(40, QStringLiteral("A"));
    r.InsereLote(-1, QStringLiteral("H"));
    r.InsereLote(41, QStringLiteral("F"), {}, 2);
    mrSQLFirebird.RetornaLotesFarmacia(q);
    EXPECT_TRUE(coluna("cdLote").contains(QStringLiteral("40")));
    EXPECT_FALSE(coluna("cdLote").contains(QStringLiteral("-1")));
    EXPECT_FALSE(coluna("cdLote").contains(QStringLiteral("41")));
    // Asking for a lot by its code lifts the positive-code rule, so -1 is returned here though the
    // full list leaves it out.
    mrSQLFirebird.RetornaLotesFarmacia(q, QStringLiteral("-1"));
    EXPECT_EQ(coluna("cdLote"), QStringList{QStringLiteral("-1")});
    mrSQLFirebird.RetornaLotesFarmacia(q, QStringLiteral("40"));
    EXPECT_EQ(coluna("nmSituacao"), QStringList{QStringLiteral("Vazio")});
    // A lot without movements: no entries, no age or weight.
    mrSQLFirebird.RetornaLotesFormulario(q, QStringLiteral("40"));
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName("TotalEntradas").AsInteger(), 0);
    // Age and weight are null rather than 0, so a lot with no entries cannot be mistaken for one
    // whose animals came in at age 0.
    EXPECT_TRUE(q.FieldByName("IdadeEntrada").IsNull());
    EXPECT_TRUE(q.FieldByName("PesoEntrada").IsNull());
}

TEST_F(Cadastros, FuncionariosInstalacoesEEntidadesDaGranja) {
    r.Executa(QStringLiteral("INSERT INTO emrFuncionario (cdFuncionario, cdEmpresa, nmFuncionario, flAtivo, hrTrabalhoDia) "
                             "VALUES (902, 1, 'ANA', 'N', '1900-01-01 08:30:00')"));
    r.Executa(QStringLiteral("INSERT INTO emrFuncionario (cdFuncionario, cdEmpresa, nmFuncionario, flAtivo) VALUES (903, 2, 'BIA', 'S')"));
    // 'S' sorts after 'N', so descending order puts active employees first. By name alone ANA
    // would come before JOAO.
    mrSQLFirebird.RetornaFuncionarios(q, QStringLiteral("flAtivo DESC, nmFuncionario"));
    EXPECT_EQ(coluna("nmFuncionario"), (QStringList{"JOAO", "ANA"}));  // another farm's employee never appears
    EXPECT_EQ(coluna("Ativo"), (QStringList{"SIM", "NÃO"}));
    // The hours are stored as a time on the day 1900-01-01, and hrTrabalhoDiaF shows only hour and
    // minute. Index 1 is ANA, second in the order above.
    EXPECT_EQ(coluna("hrTrabalhoDiaF").value(1), QStringLiteral("08:30"));

    r.Executa(QStringLiteral("INSERT INTO emrInstalacao (cdInstalacao, cdEmpresa, nmInstalacao, flTipo, vlInstalacao, VidaUtil) "
                             "VALUES (1, 1, 'GALPAO', 'I', 12500.5, 20)"));
    // No value is given for this one, and it must still be listed.
    r.Executa(QStringLiteral("INSERT INTO emrInstalacao (cdInstalacao, cdEmpresa, nmInstalacao, flTipo, VidaUtil) VALUES (2, 1, 'BOMBA', 'E', 5)"));
    mrSQLFirebird.RetornaInstalacoes(q, QStringLiteral("cdInstalacao"));
    EXPECT_EQ(coluna("Tipo"), (QStringList{"Instalação", "Equipamento"}));
    EXPECT_EQ(coluna("TempoVidaUtil"), (QStringList{"20 anos", "5 anos"}));

    // Entities: 0 left out unless asked; only the lots' partners; only active ones.
    r.Executa(QStringLiteral("INSERT INTO evdEntidade (cdEntidade, nmEntidade, flSituacao) VALUES (870001, 'PARCEIRO', 'A')"));
    r.Executa(QStringLiteral("INSERT INTO evdEntidade (cdEntidade, nmEntidade, flSituacao) VALUES (870002, 'ANTIGO', 'I')"));
    r.InsereLote(50, QStringLiteral("A"));
    r.Executa(QStringLiteral("UPDATE emrLote SET cdEntidade = 870001 WHERE cdLote = 50"));
    // The flags are, in order: include entity 0, only partners of lots, only active entities. Each
    // is tried separately below.
    auto entidades = [&](bool zero, bool lotes, bool ativas) {
        mrSQLFirebird.AbreEntidades(q, zero, lotes, ativas);
        return coluna("cdEntidade");
    };
    EXPECT_EQ(entidades(false, true, false), QStringList{QStringLiteral("870001")});
    EXPECT_FALSE(entidades(false, false, true).contains(QStringLiteral("870002")));
    EXPECT_TRUE(entidades(false, false, false).contains(QStringLiteral("870002")));
    EXPECT_FALSE(entidades(false, false, false).contains(QStringLiteral("0")));
    // Asking for entity 0 only lifts a filter and does not create the row. The expectation
    // therefore follows whether the table holds it, instead of assuming that the fixture does.
    EXPECT_EQ(entidades(true, false, false).contains(QStringLiteral("0")),
              ValorInteiro(r.Conexao(), QStringLiteral("SELECT COUNT(*) FROM evdEntidade WHERE cdEntidade = 0")) > 0);
}

class Agenda : public Cadastros {
protected:
    void SetUp() override {
        Cadastros::SetUp();
        // Fills emrDatas with 61 consecutive days, 30 of April and 31 of May, which cover every
        // date the agenda tests ask about.
        for (QDate d(2025, 4, 1); d <= QDate(2025, 5, 31); d = d.addDays(1))
            r.Executa(QStringLiteral("INSERT INTO emrDatas (data) VALUES (") + TextoSQL(d.toString(Qt::ISODate)) + QLatin1Char(')'));
        // Each entry sets exactly one of the three rules: weekday, day of the month or fixed date.
        // Weekday 0 is Sunday, unlike QDate::dayOfWeek(), where Sunday is 7.
        compromisso(1, QStringLiteral("NULL"), QStringLiteral("NULL"), QStringLiteral("0"), QStringLiteral("DOMINGO"));
        compromisso(2, QStringLiteral("NULL"), QStringLiteral("31"), QStringLiteral("NULL"), QStringLiteral("DIA 31"));
        compromisso(3, QStringLiteral("'2025-04-16'"), QStringLiteral("NULL"), QStringLiteral("NULL"), QStringLiteral("NA DATA"));
    }
    // data, dia and semana are inserted as raw SQL, so the caller passes NULL or a literal with
    // its quotes; only texto is quoted here. The single arg() call with all values replaces the
    // markers in one pass, so a % inside a text is not taken for another marker.
    void compromisso(int cd, const QString& data, const QString& dia, const QString& semana, const QString& texto) {
        r.Executa(QStringLiteral("INSERT INTO emrAgenda (cdAgenda, cdEmpresa, dtAgenda, DiaDoMes, DiaDaSemana, Compromisso, "
                                 "flCompromissoFixo) VALUES (%1, 1, %2, %3, %4, %5, 'N')")
                      .arg(s(cd), data, dia, semana, TextoSQL(texto)));
    }
    QStringList doDia(const QDate& d) {
        mrSQLFirebird.RetornaCompromissosAgenda(q, d);
        QStringList l = coluna("Compromisso");
        // Sorted here so that the comparison does not depend on the order in which the query
        // returns entries of one day.
        l.sort();
        return l;
    }
};

TEST_F(Agenda, CompromissosDoDia) {
    EXPECT_EQ(doDia(QDate(2025, 4, 13)), QStringList{QStringLiteral("DOMINGO")});  // a Sunday
    EXPECT_EQ(doDia(QDate(2025, 4, 30)), QStringList{QStringLiteral("DIA 31")});   // April has no 31st
    // May does have a 31st, so its 30th stays empty. The entry moves to the last day of a month
    // only when that month is too short for it.
    EXPECT_EQ(doDia(QDate(2025, 5, 30)), QStringList());
    EXPECT_EQ(doDia(QDate(2025, 5, 31)), QStringList{QStringLiteral("DIA 31")});
    EXPECT_EQ(doDia(QDate(2025, 4, 16)), QStringList{QStringLiteral("NA DATA")});
}

TEST_F(Agenda, CompromissosDoPeriodoPelasMesmasRegras) {
    // The later date is passed first and the earlier one second.
    mrSQLFirebird.RetornaRelCompromissosAgenda(q, QDate(2025, 4, 30), QDate(2025, 4, 1));
    QMap<QString, QStringList> dias;
    // Collects the days under each entry in the order of the rows. They are not sorted here, so
    // the four Sundays must already arrive in date order.
    for (q.First(); !q.Eof(); q.Next())
        dias[q.FieldByName("Compromisso").AsString().trimmed()] << q.FieldByName("Data").AsDate().toString(QStringLiteral("dd"));
    EXPECT_EQ(dias.value(QStringLiteral("DOMINGO")), (QStringList{"06", "13", "20", "27"}));
    EXPECT_EQ(dias.value(QStringLiteral("DIA 31")), QStringList{QStringLiteral("30")});
    EXPECT_EQ(dias.value(QStringLiteral("NA DATA")), QStringList{QStringLiteral("16")});
    mrSQLFirebird.RetornaAgendaGranja(q);
    // This list has one row per registered entry, 3, and not one per occurrence, which for April
    // would be 4 + 1 + 1 = 6.
    EXPECT_EQ(q.RecordCount(), 3);
}

}  // namespace

// The farm's own entries without a window: cash and instalments, the alteration and the
// exclusion, a failure in the middle of a save, the salaries of the salary group, the accounts
// and lots offered and the account groups of the account form.
#include "finance/LancamentoFinanceiro.h"

#include "core/db/vdQuery.h"
#include "core/util/Excecoes.h"
#include "tests/finance/FinanceiroTeste.h"

#include <optional>
#include <set>

using namespace TesteFinanceiro;

namespace {

// Runs the posting, alteration and removal of a financial entry against a test database, then
// reads the table back. The cases start from a filled-in entry, change the fields that matter,
// call the function and compare the rows left with those counted or listed before. The base
// fixture supplies the connection, the row readers and a plan dialogue that records its requests
// in pedidos and agrees only once confirmaPlano is set. The salary and account queries are read
// from the seeded account plan in the same way. The last case needs no database, since it maps a
// production system to lot situations by text alone.
class LancamentoFinanceiro : public Base {
protected:
    // The value is given without a sign: tipo 'S' is what makes 150 reach the row as -150. It is
    // returned by value, so a test can spoil its own copy.
    static TLancamentoFinanceiro despesa150() {
        TLancamentoFinanceiro l;
        l.tipo = QLatin1Char('S');
        l.data = QDate(2026, 12, 14);
        l.cdConta = kContaConsultoria;
        l.cdEntidade = kFornecedor;
        l.cdLote = kLote;
        l.obs = QStringLiteral("VISITA D'AGUA");
        l.valor = 150;
        return l;
    }
    // Needs a query that returns cdConta. The set drops order and duplicates, so a test can
    // compare the offered accounts exactly or take the lowest from begin().
    std::set<qint64> codigos(const QStringList& sql) {
        TvdQuery q(&conexao());
        q.SQL() = sql;
        q.Open();
        std::set<qint64> r;
        for (q.First(); !q.Eof(); q.Next()) r.insert(q.FieldByName(QStringLiteral("cdConta")).AsInteger());
        return r;
    }
};

TEST_F(LancamentoFinanceiro, DespesaAVistaGravaUmaLinhaPagaQueEASuaPropriaOrigem) {
    QString gravado;
    EXPECT_FALSE(IncluiLancamentoFinanceiro(conexao(), despesa150(), true, &gravado));
    // The order of the columns matters, because the row comes back as one text and is split at the
    // spaces. Obs holds a space of its own, so it stands after the columns that are checked by
    // position.
    const QStringList n = novas(QStringLiteral("cdMovFinanceira, cdOrigemMovimento, vlMovimento, flSituacao, flTipoPagamento, cdLote, "
                                               "cdConta, cdEntidade, cdEmpresa, cdNota, PesoMovimento, Obs, dtMovimento"));
    ASSERT_EQ(n.size(), 1);
    const QStringList c = n[0].split(QLatin1Char(' '));
    EXPECT_EQ(c[0], c[1]) << "a cash entry is its own origin";
    EXPECT_EQ(gravado, c[0]);
    // Positions 2 to 10 run from vlMovimento to PesoMovimento: an expense of 150 is stored as
    // -150, settled 'F', with lot 7, account 21 and entity 5.
    EXPECT_EQ(c.mid(2, 9), (QStringList{"-150", "F", "V", "7", "21", "5", "1", "NULL", "NULL"}));
    // Obs fills two pieces, so the rest is joined again. The apostrophe shows that the text
    // survives the SQL.
    EXPECT_EQ(c.mid(11).join(' '), QStringLiteral("VISITA D'AGUA 2026-12-14"));
    EXPECT_NE(coluna(c[0], QStringLiteral("dtRegistro")), QStringLiteral("NULL"));
    EXPECT_TRUE(pedidos.isEmpty()) << "cash asks for no plan";
}

// The entry does carry a lot; the false in the call is what keeps it out of the row.
TEST_F(LancamentoFinanceiro, OFormularioComumGravaSemLote) {
    EXPECT_FALSE(IncluiLancamentoFinanceiro(conexao(), despesa150(), false));
    EXPECT_EQ(novas(QStringLiteral("vlMovimento, flSituacao, cdLote, cdConta")), QStringList{QStringLiteral("-150 F NULL 21")});
}

// Refusing the plan surfaces as EAbortSilencioso, not as a false result. The return value tells
// the kinds apart: true for a saved plan, false for a cash entry.
TEST_F(LancamentoFinanceiro, ReceitaAPrazoPedePlanoDoTipoEEOCancelamentoNaoGravaNada) {
    TLancamentoFinanceiro l;
    l.tipo = QLatin1Char('E');
    l.data = QDate(2026, 12, 14);
    l.cdConta = kContaAluguel;
    l.valor = 300;
    l.aVista = false;
    const qint64 antes = linhas();
    EXPECT_THROW(IncluiLancamentoFinanceiro(conexao(), l), EAbortSilencioso);
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_EQ(pedidos[0].tipoMovimento, QLatin1Char('E'));
    EXPECT_DOUBLE_EQ(pedidos[0].valorTotal, 300.0);
    EXPECT_EQ(pedidos[0].conta, kContaAluguel);
    EXPECT_EQ(pedidos[0].dataDocumento, QDate(2026, 12, 14));
    EXPECT_TRUE(pedidos[0].suino);
    EXPECT_EQ(linhas(), antes);

    // The same entry is saved again. Its 300 becomes two open rows of 150, a month apart, and no
    // row of 300 is left beside them.
    confirmaPlano = true;
    EXPECT_TRUE(IncluiLancamentoFinanceiro(conexao(), l));
    EXPECT_EQ(novas(QStringLiteral("vlMovimento, flSituacao, cdConta, dtMovimento")),
              (QStringList{"150 A 22 2026-12-14", "150 A 22 2027-01-14"}));
}

// A refusal by the database arrives as EvdErroBanco, unlike the silent abort of a cancelled plan.
TEST_F(LancamentoFinanceiro, UmaFalhaNoMeioDaGravacaoNaoDeixaLinha) {
    // The row goes in, then its lot is refused: the row must go with it.
    TLancamentoFinanceiro l = despesa150();
    l.cdLote = QStringLiteral("999");
    const qint64 antes = linhas();
    EXPECT_THROW(IncluiLancamentoFinanceiro(conexao(), l), EvdErroBanco);
    EXPECT_EQ(linhas(), antes);
    // The failed save must also end its transaction, since the second half of the test saves again
    // on this connection.
    EXPECT_FALSE(conexao().InTransaction());

    // A plan whose second instalment fails leaves neither.
    DefineDialogoParcelas([](TvdConnection& c, const TPresetsParcelas&) {
        // The dialogue writes through the connection that it is handed, so its rows belong to the
        // caller's save and are undone with it.
        c.ExecutaComando(QStringLiteral("INSERT INTO evdMovFinanceira (cdMovFinanceira, cdEmpresa, vlMovimento, flSituacao) "
                                        "VALUES (1, 1, -75, 'A')"));
        // Account 999 is what makes this row fail; the first one has gone in by then.
        c.ExecutaComando(QStringLiteral("INSERT INTO evdMovFinanceira (cdMovFinanceira, cdEmpresa, vlMovimento, cdConta) "
                                        "VALUES (2, 1, -75, 999)"));
        return true;
    });
    // Built anew, because the old copy still has lot 999 and would fail for that reason instead.
    l = despesa150();
    l.aVista = false;
    EXPECT_THROW(IncluiLancamentoFinanceiro(conexao(), l), EvdErroBanco);
    EXPECT_EQ(linhas(), antes);
}

TEST_F(LancamentoFinanceiro, AlteracaoParaZeroGravaNuloEMantemAFormaDePagamento) {
    // Apart from the type and the zero value, the fields stay empty: altering writes the whole
    // entry, so an empty field clears its column.
    TLancamentoFinanceiro l;
    l.tipo = QLatin1Char('S');
    l.valor = 0;
    AlteraLancamentoFinanceiro(conexao(), kDespesaAberta, l, true);
    for (const char* campo : {"vlMovimento", "cdConta", "cdEntidade", "dtMovimento", "Obs", "cdLote"})
        EXPECT_EQ(coluna(kDespesaAberta, QString::fromLatin1(campo)), QStringLiteral("NULL")) << campo;
    // The form of payment and the situation are not part of the alteration and keep what the row
    // had.
    EXPECT_EQ(coluna(kDespesaAberta, QStringLiteral("flTipoPagamento")), QStringLiteral("P"));
    EXPECT_EQ(coluna(kDespesaAberta, QStringLiteral("flSituacao")), QStringLiteral("A"));

    l.tipo = QLatin1Char('E');
    l.valor = 80.5;
    l.cdConta = kContaAluguel;
    l.data = QDate(2026, 12, 20);
    l.obs = QStringLiteral("ACERTO");
    // Set on purpose although the call passes false: the column must still read NULL afterwards.
    l.cdLote = kLote;
    AlteraLancamentoFinanceiro(conexao(), kReceitaAberta, l, false);
    EXPECT_EQ(coluna(kReceitaAberta, QStringLiteral("vlMovimento")), QStringLiteral("80.5"));
    EXPECT_EQ(coluna(kReceitaAberta, QStringLiteral("dtMovimento")), QStringLiteral("2026-12-20"));
    EXPECT_EQ(coluna(kReceitaAberta, QStringLiteral("Obs")), QStringLiteral("ACERTO"));
    EXPECT_EQ(coluna(kReceitaAberta, QStringLiteral("cdLote")), QStringLiteral("NULL")) << "the shared form leaves the lot alone";
}

// coluna answers "<nenhuma linha>" for a missing row and "NULL" for an empty column, so the two
// can't be confused.
TEST_F(LancamentoFinanceiro, ExclusaoApagaSoALinha) {
    const qint64 antes = linhas();
    ExcluiLancamentoFinanceiro(conexao(), kDespesaAberta);
    EXPECT_EQ(linhas(), antes - 1);
    EXPECT_EQ(coluna(kDespesaAberta, QStringLiteral("cdMovFinanceira")), QStringLiteral("<nenhuma linha>"));
}

TEST_F(LancamentoFinanceiro, SalariosSoParaOGrupoDeSalariosComFuncionariosAtivos) {
    const auto s = SalariosContaFinanceira(conexao(), kContaSalarios, QStringLiteral("1"));
    ASSERT_TRUE(s.has_value());
    // The terms add up to 3220 for farm 1.
    EXPECT_DOUBLE_EQ(*s, 1000 + 200 + 2000 + 20);
    EXPECT_FALSE(SalariosContaFinanceira(conexao(), kContaConsultoria, QStringLiteral("1")).has_value());
    EXPECT_FALSE(SalariosContaFinanceira(conexao(), QString(), QStringLiteral("1")).has_value());
    // Without earnings the result is empty, not zero.
    EXPECT_FALSE(SalariosContaFinanceira(conexao(), kContaSalarios, QStringLiteral("3")).has_value()) << "nobody earns on farm 3";
}

// The salaries fill the expense of the salary group of the database's own account plan: the
// seeded "SALÁRIOS" (group 6, "MÃO DE OBRA"), never "COMPRA DE RAÇÃO" (group 4, "ALIMENTAÇÃO").
TEST_F(LancamentoFinanceiro, FolhaVaiParaSalariosDoPlanoDeContas) {
    struct Caso {
        const char* conta;
        std::optional<double> salarios;
    };
    for (const Caso& c : {Caso{"14", 1000 + 200 + 2000 + 20}, Caso{"9", std::nullopt}, Caso{"8", std::nullopt}}) {
        SCOPED_TRACE(c.conta);
        EXPECT_EQ(valor(QStringLiteral("SELECT nmConta FROM evdConta WHERE cdConta = ") + QLatin1String(c.conta)).isEmpty(), false);
        // Compares the optionals themselves: two empty ones are equal, while an empty one and 0
        // are not.
        EXPECT_EQ(SalariosContaFinanceira(conexao(), QLatin1String(c.conta), QStringLiteral("1")), c.salarios);
    }
    EXPECT_EQ(valor(QStringLiteral("SELECT nmConta FROM evdConta WHERE cdConta = 14")), QStringLiteral("SALÁRIOS"));
}

TEST_F(LancamentoFinanceiro, ContasOferecidasPeloTipoSemAsReservadasNoSuino) {
    const std::set<qint64> suino = codigos(SQLContasLancamento(QLatin1Char('S'), true));
    EXPECT_TRUE(suino.count(14) && suino.count(15) && suino.count(16) && suino.count(20) && suino.count(21));
    // The set is in ascending order, so one look at its first element covers the whole range 1 to
    // 13.
    EXPECT_EQ(*suino.begin(), 14) << "the accounts 1 to 13 are never offered";
    EXPECT_EQ(suino.count(22), 0u) << "an income account in the expense list";
    const std::set<qint64> receitas = codigos(SQLContasLancamento(QLatin1Char('E'), true));
    EXPECT_EQ(receitas, (std::set<qint64>{22}));
    // With false the lower limit is gone, and accounts 3 and 9 come back.
    const std::set<qint64> todas = codigos(SQLContasLancamento(QLatin1Char('S'), false));
    EXPECT_TRUE(todas.count(3) && todas.count(9)) << "the shared form offers every expense account";
}

TEST_F(LancamentoFinanceiro, GruposDaContaComONomeDoTipo) {
    TvdQuery q(&conexao());
    q.SQL() = SQLGruposContaFinanceira(QLatin1Char('E'));
    q.Open();
    // Stops here on an empty result, which would otherwise pass the loop without a single check.
    ASSERT_FALSE(q.IsEmpty());
    for (q.First(); !q.Eof(); q.Next()) {
        EXPECT_EQ(q.FieldByName(QStringLiteral("flOperacao")).AsString().trimmed(), QStringLiteral("E"));
        EXPECT_EQ(q.FieldByName(QStringLiteral("Tipo")).AsString().trimmed(), QStringLiteral("Entrada"));
    }
    q.Close();
    q.SQL() = SQLGruposContaFinanceira(QLatin1Char('S'));
    q.Open();
    EXPECT_EQ(q.FieldByName(QStringLiteral("Tipo")).AsString().trimmed(), QStringLiteral("Saída"));
}

TEST(LoteFinanceiro, SituacoesEVisibilidadePeloSistemaDeProducao) {
    struct Caso {
        const char* sps;
        const char* situacoes;
    };
    for (const Caso& c : {Caso{"H", "4,F"}, Caso{"T", "6,F"}, Caso{"C", "3,4,5,6,F"}, Caso{"U", "3,4,5,6,F"}, Caso{"D", ""}}) {
        SCOPED_TRACE(c.sps);
        EXPECT_EQ(SituacoesLoteFinanceiro(QString::fromLatin1(c.sps)), QString::fromLatin1(c.situacoes));
        // An empty list of situations hides the lot: "H" begins with '4' and shows it, "D" begins
        // with the closing zero and does not.
        EXPECT_EQ(MostraLoteFinanceiro(QString::fromLatin1(c.sps), QLatin1Char('S')), *c.situacoes != 0);
        EXPECT_FALSE(MostraLoteFinanceiro(QString::fromLatin1(c.sps), QLatin1Char('E'))) << "an income has no lot";
    }
}

}  // namespace

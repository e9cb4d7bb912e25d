// The financial movement engine and the instalment plan writes, on a copy of the farm
// database, the plan dialog answered by a double.
#include "TesteRebanhoBase.h"

#include "core/db/EscopoTransacao.h"
#include "core/util/Excecoes.h"
#include "data/herd/Financeiro.h"
#include "data/herd/ParcelasFinanceiras.h"

namespace {

// One evdMovFinanceira row as text, columns in a fixed order, NULL as "-".
QString linha(const TvdQuery& q, const QStringList& colunas) {
    // Values are joined by a single blank and their own blanks are kept inside, so a caller that
    // cuts out the first column with section() needs that column to hold none, as a code does.
    // Trimming the ends removes any padding of fixed-width text columns before the comparison.
    QStringList r;
    for (const QString& c : colunas) {
        const TvdField f = q.FieldByName(c);
        r << (f.IsNull() ? QStringLiteral("-") : f.AsString().trimmed());
    }
    return r.join(QLatin1Char(' '));
}

// Fixture that replaces the plan dialog with a recorder: each request is stored in recebidos and
// answered by the test's resposta. The plan tests further down derive from it for its query
// helpers.
class Financeiro : public TTesteRebanho {
protected:
    void SetUp() override {
        TTesteRebanho::SetUp();
        r.Executa(QStringLiteral("INSERT INTO evdEntidade (cdEntidade, nmEntidade) VALUES (901, 'Frigorífico')"));
        // The request is recorded before it is answered, so recebidos also holds the cancelled
        // ones. A test that sets no resposta gets false, the same answer as a cancelled dialog.
        DefineDialogoParcelas([this](TvdConnection& c, const TPresetsParcelas& p) {
            recebidos.push_back(p);
            return resposta ? resposta(c, p) : false;
        });
    }
    void TearDown() override {
        // The dialog function is set outside the fixture and holds a captured pointer to it, so it
        // must be removed before the object goes away; a later save asking for a plan would
        // otherwise call into a destroyed fixture.
        DefineDialogoParcelas(nullptr);
        TTesteRebanho::TearDown();
    }
    // Returns one text per matching row. The condition goes into the SQL as it stands, quotes
    // included, and the order by date and then by code lets tests compare whole lists: an entry
    // comes before its later instalments.
    QStringList movimentos(const QString& condicao, const QStringList& colunas) {
        TvdQuery c(&r.Conexao());
        c.SQL() << QStringLiteral("SELECT * FROM evdMovFinanceira WHERE ") + condicao +
                       QStringLiteral(" ORDER BY dtMovimento, cdMovFinanceira");
        c.Open();
        QStringList l;
        for (c.First(); !c.Eof(); c.Next()) l << linha(c, colunas);
        return l;
    }
    // Reads the first column of the first row, so the query has to return one. COUNT does so even
    // when nothing matches; one test also uses it to fetch a generated code.
    int conta(const QString& sql) {
        TvdQuery c(&r.Conexao());
        c.SQL() << sql;
        c.Open();
        return static_cast<int>(c.Fields(0).AsInteger());
    }
    // An entry and a plan row of the note, as an earlier save left them.
    void notaAnterior(int nota, int codigo) {
        // The same codigo keys both rows, which is possible because they are in different tables.
        // The entry is open ('A') and worth 10, so it can be told from what the engine writes
        // later.
        r.Executa(QStringLiteral("INSERT INTO evdMovFinanceira (cdMovFinanceira, cdEmpresa, vlMovimento, dtMovimento, "
                                 "flSituacao, cdNota) VALUES (%1, 1, 10, '2024-03-01', 'A', %2)")
                      .arg(codigo)
                      .arg(nota));
        r.Executa(QStringLiteral("INSERT INTO evdMovFinanceiraConfigParcelas (cdMovFinanceiraConfigParcelas, cdNota, "
                                 "nuParcelas) VALUES (%1, %2, 1)")
                      .arg(codigo)
                      .arg(nota));
    }

    // Left empty unless a test assigns it. It is read at the moment of each request, so a test can
    // change the answer between two saves.
    std::function<bool(TvdConnection&, const TPresetsParcelas&)> resposta;
    std::vector<TPresetsParcelas> recebidos;
};

// The expected texts of the cash note test follow this order; moving a column here means moving
// its value there too.
const QStringList kColunas{QStringLiteral("cdConta"),   QStringLiteral("cdEntidade"), QStringLiteral("cdEmpresa"),
                           QStringLiteral("vlMovimento"), QStringLiteral("dtMovimento"), QStringLiteral("flSituacao"),
                           QStringLiteral("Obs"),        QStringLiteral("cdNota"),     QStringLiteral("flTipoPagamento")};

// Payment 'V' writes one entry already settled ('F'). The operation is given once as a whole word
// and once as the letter I, and both are taken as an insertion. The apostrophe in the remark has
// to reach the column unchanged.
TEST_F(Financeiro, NotaAVistaGravaUmMovimentoQuitado) {
    vdFinanceiro.Executa(r.Conexao(), QStringLiteral("N"), QStringLiteral("70"), QStringLiteral("14"), QStringLiteral("901"),
                         QStringLiteral("Inclusão"), QStringLiteral("V"), QStringLiteral("d'Ávila"), -250.5,
                         QDate(2024, 3, 5));
    // A note of value 0 and without a date: nothing to put in those columns.
    vdFinanceiro.Executa(r.Conexao(), QStringLiteral("N"), QStringLiteral("71"), {}, {}, QStringLiteral("I"),
                         QStringLiteral("V"), {}, 0, QDate());
    // Read in column order: account 14, entity 901, company 1, value, date, state, remark, note
    // 70, payment. The company is not an argument of the call, and the negative sign is stored as
    // given.
    EXPECT_EQ(movimentos(QStringLiteral("cdNota = 70"), kColunas),
              QStringList{QStringLiteral("14 901 1 -250.5 2024-03-05 F d'Ávila 70 V")});
    // Empty account, entity and remark, a value of 0 and an invalid date all end as NULL, not as
    // empty text or zero.
    EXPECT_EQ(movimentos(QStringLiteral("cdNota = 71"), kColunas), QStringList{QStringLiteral("- - 1 - - F - 71 V")});
    // A note's entry has no origin of its own.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM evdMovFinanceira WHERE cdNota IN (70, 71) AND "
                                   "cdOrigemMovimento IS NULL AND dtRegistro IS NOT NULL")),
              2);
}

TEST_F(Financeiro, LancamentoAvulsoEhSuaPropriaOrigemEGuardaOLote) {
    // Kind 'L' is an entry without a note. With the third argument empty, the new entry's own code
    // becomes its origin; the next call passes 555 and that is stored instead.
    mrFinanceiro.ExecutaComLote(r.Conexao(), QStringLiteral("L"), {}, QStringLiteral("14"), {}, QStringLiteral("I"),
                                QStringLiteral("V"), {}, QString::number(r.Lote1), 80, QDate(2024, 4, 1));
    mrFinanceiro.ExecutaComLote(r.Conexao(), QStringLiteral("L"), QStringLiteral("555"), QStringLiteral("14"), {},
                                QStringLiteral("I"), QStringLiteral("V"), {}, {}, 90, QDate(2024, 4, 2));
    // The code of the first entry is generated, so the expected origin is looked up through its
    // value of 80. The second entry got an empty lot, which is stored as NULL.
    EXPECT_EQ(movimentos(QStringLiteral("cdConta = 14"),
                         {QStringLiteral("vlMovimento"), QStringLiteral("cdOrigemMovimento"), QStringLiteral("cdLote")}),
              (QStringList{QStringLiteral("80 %1 %2").arg(conta(QStringLiteral(
                                                              "SELECT cdMovFinanceira FROM evdMovFinanceira WHERE vlMovimento = 80")))
                               .arg(r.Lote1),
                           QStringLiteral("90 555 -")}));
    // Without a lot the swine engine leaves none behind from the call before.
    mrFinanceiro.Executa(r.Conexao(), QStringLiteral("L"), {}, QStringLiteral("15"), {}, QStringLiteral("I"),
                         QStringLiteral("V"), {}, 5, QDate(2024, 4, 3));
    EXPECT_EQ(movimentos(QStringLiteral("cdConta = 15"), {QStringLiteral("cdLote")}), QStringList{QStringLiteral("-")});
}

// Each case starts with two entries and one plan row for its note. Operations 'A' and 'E' remove
// them all, while 'I' leaves them alone; after that, payment 'V' adds one entry unless the
// operation is 'E', and 'X' adds none.
TEST_F(Financeiro, AlteracaoEExclusaoSubstituemOuApagamOsMovimentosDaNota) {
    struct Caso {
        const char* nome;
        const char* operacao;
        const char* pagamento;
        int movimentos;  // of the note afterwards
    };
    // The last case expects 2 because an insertion deletes nothing and a pending payment writes
    // nothing: both earlier entries stay.
    const Caso casos[] = {
        {"a vista para pendente", "A", "X", 0},
        {"a vista alterada", "A", "V", 1},
        {"exclusao", "E", "V", 0},
        {"inclusao pendente", "I", "X", 2},
    };
    int nota = 80;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A fresh note for each case keeps their rows apart. The first is 81, with entries 981 and
        // 1031, and its neighbour is note 181 with entry 1081, so no codes collide across the four
        // cases.
        ++nota;
        notaAnterior(nota, 900 + nota);
        // A second entry for the note, without a plan row, so that the replacement is tried on
        // more than one entry.
        r.Executa(QStringLiteral("INSERT INTO evdMovFinanceira (cdMovFinanceira, cdEmpresa, vlMovimento, cdNota) VALUES "
                                 "(%1, 1, 5, %2)")
                      .arg(950 + nota)
                      .arg(nota));
        notaAnterior(nota + 100, 1000 + nota);  // another note: never touched
        vdFinanceiro.Executa(r.Conexao(), QStringLiteral("N"), QString::number(nota), QStringLiteral("14"), {},
                             QString::fromLatin1(c.operacao), QString::fromLatin1(c.pagamento), {}, 30,
                             QDate(2024, 5, 1));
        // The code is the first column on purpose: it is cut out below to show that the entry was
        // written anew and not updated in place.
        const QStringList depois = movimentos(QStringLiteral("cdNota = ") + QString::number(nota),
                                              {QStringLiteral("cdMovFinanceira"), QStringLiteral("vlMovimento")});
        // Has to be fatal, since first() below needs a row. A failure here leaves the whole test,
        // so the remaining cases do not run.
        ASSERT_EQ(depois.size(), c.movimentos) << depois.join(QLatin1Char('|')).toStdString();
        if (QLatin1String(c.operacao) == QLatin1String("A") && c.movimentos == 1) {
            // one new settled entry under a new code
            const int novo = depois.first().section(QLatin1Char(' '), 0, 0).toInt();
            EXPECT_NE(novo, 950 + nota);
            EXPECT_NE(novo, 900 + nota);
            EXPECT_EQ(depois.first().section(QLatin1Char(' '), 1), QStringLiteral("30"));
        }
        const int planos = conta(QStringLiteral("SELECT COUNT(*) FROM evdMovFinanceiraConfigParcelas WHERE cdNota = ") +
                                 QString::number(nota));
        // The earlier plan row survives only the pending insertion. A change to cash or to
        // pending, and an exclusion, delete it together with the entries.
        EXPECT_EQ(planos, QLatin1String(c.pagamento) == QLatin1String("X") && QLatin1String(c.operacao) == QLatin1String("I") ? 1 : 0);
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM evdMovFinanceira WHERE cdNota = ") + QString::number(nota + 100)), 1);
    }
    // Neither 'V' nor 'X' opens the plan dialog; the request comes with payment 'P'.
    EXPECT_TRUE(recebidos.empty());
}

TEST_F(Financeiro, ExclusaoDeLancamentoAvulsoPelaOrigem) {
    r.Executa(QStringLiteral("INSERT INTO evdMovFinanceira (cdMovFinanceira, cdEmpresa, vlMovimento, cdOrigemMovimento) "
                             "VALUES (700, 1, 5, 700)"));
    r.Executa(QStringLiteral("INSERT INTO evdMovFinanceira (cdMovFinanceira, cdEmpresa, vlMovimento, cdOrigemMovimento) "
                             "VALUES (701, 1, 5, 701)"));
    // For kind 'L' the third argument is the origin and not a note. Both rows are their own
    // origin, so deleting by 700 must take one of the two and leave the other.
    mrFinanceiro.ExecutaComLote(r.Conexao(), QStringLiteral("L"), QStringLiteral("700"), {}, {}, QStringLiteral("E"), {}, {},
                                {}, 0, QDate());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM evdMovFinanceira WHERE cdMovFinanceira IN (700, 701)")), 1);
}

TEST_F(Financeiro, PlanoConfirmadoOuCancelado) {
    // Confirmed: the dialog is handed the document and the engine answers true once.
    resposta = [](TvdConnection&, const TPresetsParcelas&) { return true; };
    // Payment 'P' hands the document over to the dialog, and the engine's answer is true because
    // the dialog confirmed. The double writes no instalments, so what is checked here is the
    // request.
    EXPECT_TRUE(mrFinanceiro.ExecutaComLote(r.Conexao(), QStringLiteral("N"), QStringLiteral("90"), QStringLiteral("14"),
                                            QStringLiteral("901"), QStringLiteral("I"), QStringLiteral("P"),
                                            QStringLiteral("obs"), QString::number(r.Lote1), -120, QDate(2024, 6, 1)));
    ASSERT_EQ(recebidos.size(), 1u);
    // A reference into the vector: another request could make it reallocate, so the checks through
    // p come before the next save with payment 'P'.
    const TPresetsParcelas& p = recebidos.front();
    EXPECT_EQ(p.tipoMovimento, QLatin1Char('S'));  // an expense note is a payment
    EXPECT_EQ(p.operacao, QLatin1Char('I'));
    EXPECT_EQ(p.conta, QStringLiteral("14"));
    EXPECT_EQ(p.entidade, QStringLiteral("901"));
    // The total reaches the dialog with its sign; the direction is given separately by
    // tipoMovimento.
    EXPECT_DOUBLE_EQ(p.valorTotal, -120);
    EXPECT_EQ(p.nota, QStringLiteral("90"));
    EXPECT_EQ(p.dataDocumento, QDate(2024, 6, 1));
    // Set because the call went through mrFinanceiro. The cancelled save below goes through
    // vdFinanceiro and leaves it false, with no lot.
    EXPECT_TRUE(p.suino);
    EXPECT_EQ(p.lote, QString::number(r.Lote1));
    EXPECT_EQ(p.obs, QStringLiteral("obs"));
    // The next cash save is not a confirmed plan.
    EXPECT_FALSE(vdFinanceiro.Executa(r.Conexao(), QStringLiteral("N"), QStringLiteral("91"), {}, {}, QStringLiteral("I"),
                                      QStringLiteral("V"), {}, 10, QDate(2024, 6, 1)));
    EXPECT_FALSE(mrFinanceiro.Executa(r.Conexao(), QStringLiteral("N"), QStringLiteral("92"), {}, {}, QStringLiteral("I"),
                                      QStringLiteral("V"), {}, 10, QDate(2024, 6, 1)));

    // Cancelled: the caller's save stops and its transaction is undone, the note included.
    resposta = [](TvdConnection&, const TPresetsParcelas&) { return false; };
    // Counted before the transaction opens, so that the comparison afterwards shows no movement
    // left behind by the cancelled save.
    const int antes = conta(QStringLiteral("SELECT COUNT(*) FROM evdMovFinanceira"));
    // The exception leaves the block before Commit is reached, so the scope object is destroyed
    // uncommitted and rolls back. Note 93, inserted in the same transaction, disappears with it.
    EXPECT_THROW(
        {
            TEscopoTransacao t(r.Conexao());
            r.Executa(QStringLiteral("INSERT INTO evdNota (cdNota, cdEmpresa, nuNota) VALUES (93, 1, '93')"));
            vdFinanceiro.Executa(r.Conexao(), QStringLiteral("N"), QStringLiteral("93"), QStringLiteral("14"), {},
                                 QStringLiteral("I"), QStringLiteral("P"), {}, 50, QDate(2024, 6, 1));
            t.Commit();
        },
        EAbortSilencioso);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM evdNota WHERE cdNota = 93")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM evdMovFinanceira")), antes);
    // The amount of this save is 50, and the type is 'E', where the -120 above gave 'S'.
    EXPECT_EQ(recebidos.back().tipoMovimento, QLatin1Char('E'));
    EXPECT_TRUE(recebidos.back().lote.isEmpty());
    EXPECT_FALSE(recebidos.back().suino);

    // Nobody to ask: the same as cancelled.
    DefineDialogoParcelas(nullptr);
    EXPECT_THROW(vdFinanceiro.Executa(r.Conexao(), QStringLiteral("N"), QStringLiteral("94"), {}, {}, QStringLiteral("A"),
                                      QStringLiteral("P"), {}, 50, QDate(2024, 6, 1)),
                 EAbortSilencioso);
}

// ---- the plan -----------------------------------------------------------------------------

TEST(ParcelasFinanceiras, ValoresComRestoNaPrimeira) {
    struct Caso {
        double valor;
        int n;
        QList<double> esperado;
    };
    // Each instalment is the value divided and rounded to cents, and the first takes the
    // difference, which can go either way: 100 in 3 leaves 0.01 over, so 33.34; 200 in 3 rounds up
    // to 66.67, 0.01 too much in total, so 66.66. Zero instalments give an empty list.
    const Caso casos[] = {
        {100, 3, {33.34, 33.33, 33.33}},
        {10, 4, {2.5, 2.5, 2.5, 2.5}},
        {200, 3, {66.66, 66.67, 66.67}},
        {50, 1, {50}},
        {0, 2, {0, 0}},
        {100, 0, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 em %2").arg(c.valor).arg(c.n).toStdString());
        const QList<double> v = ValoresParcelas(c.valor, c.n);
        // Sizes must agree before the loop indexes both lists; hence a fatal check.
        ASSERT_EQ(v.size(), c.esperado.size());
        // Compared with a tolerance because cents have no exact binary form, and the first value
        // comes out of a subtraction.
        for (int i = 0; i < v.size(); ++i) EXPECT_NEAR(v[i], c.esperado[i], 1e-9) << i;
    }
}

TEST(ParcelasFinanceiras, DatasDeVencimento) {
    struct Caso {
        const char* nome;
        QDate primeira;
        int forma, dias;
        QList<QDate> esperado;
    };
    // In the monthly form each date follows from the one before, so a day lost in a short month is
    // not regained: 31 January gives 29 February and then 29 March, not 31 March. Without a form,
    // all instalments fall on the first date.
    const Caso casos[] = {
        {"mensal de 31 de janeiro (bissexto)", QDate(2024, 1, 31), FormaParcelas::MesmoDiaDoMes, 0,
         {QDate(2024, 1, 31), QDate(2024, 2, 29), QDate(2024, 3, 29), QDate(2024, 4, 29)}},
        {"mensal de 31 de janeiro", QDate(2023, 1, 31), FormaParcelas::MesmoDiaDoMes, 0,
         {QDate(2023, 1, 31), QDate(2023, 2, 28), QDate(2023, 3, 28), QDate(2023, 4, 28)}},
        {"a cada 15 dias", QDate(2024, 12, 20), FormaParcelas::ACadaNDias, 15,
         {QDate(2024, 12, 20), QDate(2025, 1, 4), QDate(2025, 1, 19), QDate(2025, 2, 3)}},
        {"sem forma", QDate(2024, 5, 5), FormaParcelas::Nenhuma, 0,
         {QDate(2024, 5, 5), QDate(2024, 5, 5), QDate(2024, 5, 5), QDate(2024, 5, 5)}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TPlanoParcelas p;
        p.vlAPagar = 100;
        p.nuParcelas = 4;
        p.dtPrimeiraParcela = c.primeira;
        p.formaDemais = c.forma;
        p.nuDias = c.dias;
        QList<QDate> datas;
        for (const TParcela& x : GeraParcelasPlano(p)) datas << x.data;
        EXPECT_EQ(datas, c.esperado);
    }
}

// Adds a builder for complete plans and a reader of the stored plan row, so that each test can
// compare the plan with the movements generated from it.
class PlanoParcelas : public Financeiro {
protected:
    TPlanoParcelas plano(QChar tipo, const QString& nota, double entrada, double aPagar, int n) {
        TPlanoParcelas p;
        p.documento.tipoMovimento = tipo;
        p.documento.conta = QStringLiteral("14");
        p.documento.entidade = QStringLiteral("NULL");
        p.documento.nota = nota;
        p.documento.dataDocumento = QDate(2024, 1, 10);
        // A plan without a down payment carries an invalid date as well as a value of 0.
        p.dtEntrada = entrada > 0 ? QDate(2024, 1, 10) : QDate();
        p.vlEntrada = entrada;
        p.vlAPagar = aPagar;
        p.nuParcelas = n;
        p.dtPrimeiraParcela = QDate(2024, 2, 10);
        p.formaDemais = FormaParcelas::MesmoDiaDoMes;
        // Must come last, as the instalments are computed from the fields set above. A test that
        // changes the value, the count or the date rule afterwards has to generate them again.
        p.parcelas = GeraParcelasPlano(p);
        return p;
    }
    // An instalment carries its amount in vlMovimento or in PesoMovimento, depending on the plan,
    // so both are listed to show that the other one is NULL.
    const QStringList colunas{QStringLiteral("vlMovimento"), QStringLiteral("PesoMovimento"), QStringLiteral("dtMovimento"),
                              QStringLiteral("flSituacao"), QStringLiteral("cdConfigParcelas"), QStringLiteral("cdLote")};
    // Gives the plan row as text with its generated code first, or an empty text when the note has
    // no plan. Tests cut the code out and look for it in cdConfigParcelas of the instalments.
    QString planoDaNota(const QString& nota) {
        TvdQuery c(&r.Conexao());
        c.SQL() << QStringLiteral("SELECT * FROM evdMovFinanceiraConfigParcelas WHERE cdNota = ") + nota;
        c.Open();
        if (c.IsEmpty()) return {};
        // Not a fatal check, because those can only be used in functions returning void.
        EXPECT_EQ(c.RecordCount(), 1);
        return linha(c, {QStringLiteral("cdMovFinanceiraConfigParcelas"), QStringLiteral("vlEntrada"), QStringLiteral("dtEntrada"),
                         QStringLiteral("flPagamentoEmValorPeso"), QStringLiteral("vlAPagar"), QStringLiteral("nuParcelas"),
                         QStringLiteral("flDemaisParcelas"), QStringLiteral("nuDias")});
    }
};

TEST_F(PlanoParcelas, EntradaQuitadaEParcelasAbertasComOPlano) {
    GravaParcelas(r.Conexao(), plano(QLatin1Char('E'), QStringLiteral("60"), 50, 100, 2));
    const QString cd = planoDaNota(QStringLiteral("60")).section(QLatin1Char(' '), 0, 0);
    // After the code: down payment 50 and its date, 0 for a plan in money, 100 to pay, 2
    // instalments, 0 for the monthly form, and NULL days, which that form does not use.
    EXPECT_EQ(planoDaNota(QStringLiteral("60")), cd + QStringLiteral(" 50 2024-01-10 0 100 2 0 -"));
    // The down payment is settled and has no plan code; the instalments are open and point to the
    // plan. The 100 is split into 2 of 50, apart from the 50 paid down.
    EXPECT_EQ(movimentos(QStringLiteral("cdNota = 60"), colunas),
              (QStringList{QStringLiteral("50 - 2024-01-10 F - -"), QStringLiteral("50 - 2024-02-10 A %1 -").arg(cd),
                           QStringLiteral("50 - 2024-03-10 A %1 -").arg(cd)}));
}

// For type 'S' the movements are stored negative and so is the down payment in the plan row, while
// the amount to pay stays positive there. The remainder still goes to the first instalment:
// -33.34.
TEST_F(PlanoParcelas, PagamentoNegativoEPlanoPositivo) {
    GravaParcelas(r.Conexao(), plano(QLatin1Char('S'), QStringLiteral("61"), 10, 100, 3));
    const QString cd = planoDaNota(QStringLiteral("61")).section(QLatin1Char(' '), 0, 0);
    EXPECT_EQ(planoDaNota(QStringLiteral("61")), cd + QStringLiteral(" -10 2024-01-10 0 100 3 0 -"));
    EXPECT_EQ(movimentos(QStringLiteral("cdNota = 61"), {QStringLiteral("vlMovimento")}),
              (QStringList{QStringLiteral("-10"), QStringLiteral("-33.34"), QStringLiteral("-33.33"), QStringLiteral("-33.33")}));
}

TEST_F(PlanoParcelas, PlanoEmPesoGuardaKgEEntradaEmDinheiro) {
    TPlanoParcelas p = plano(QLatin1Char('E'), QStringLiteral("62"), 20, 300, 2);
    p.divida = 1;
    p.formaDemais = FormaParcelas::ACadaNDias;
    p.nuDias = 30;
    // plano() had already produced monthly dates. Generated again with 30 days, the second
    // instalment falls on 11 March, since February 2024 has 29 days, and not on 10 March.
    p.parcelas = GeraParcelasPlano(p);
    GravaParcelas(r.Conexao(), p);
    const QString cd = planoDaNota(QStringLiteral("62")).section(QLatin1Char(' '), 0, 0);
    EXPECT_EQ(planoDaNota(QStringLiteral("62")), cd + QStringLiteral(" 20 2024-01-10 1 300 2 1 30"));
    // The 300 kg become two instalments of 150 in PesoMovimento with vlMovimento NULL. The down
    // payment remains an amount of money.
    EXPECT_EQ(movimentos(QStringLiteral("cdNota = 62"), colunas),
              (QStringList{QStringLiteral("20 - 2024-01-10 F - -"), QStringLiteral("- 150 2024-02-10 A %1 -").arg(cd),
                           QStringLiteral("- 150 2024-03-11 A %1 -").arg(cd)}));
}

TEST_F(PlanoParcelas, VarianteSuinaComLoteEPlanoSoParaNotas) {
    const int planosAntes = conta(QStringLiteral("SELECT COUNT(*) FROM evdMovFinanceiraConfigParcelas"));
    TPlanoParcelas avulso = plano(QLatin1Char('E'), {}, 5, 20, 2);
    avulso.documento.suino = true;
    avulso.documento.lote = QString::number(r.Lote1);
    // Without a note there is no cdNota to select by, so the remark is what finds these movements
    // again.
    avulso.obs = QStringLiteral("avulso");
    GravaParcelas(r.Conexao(), avulso);
    // No plan row is written without a note, and so the instalments below have NULL in
    // cdConfigParcelas. The lot is stored on the down payment as well as on the instalments.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM evdMovFinanceiraConfigParcelas")), planosAntes);
    const QString l = QString::number(r.Lote1);
    EXPECT_EQ(movimentos(QStringLiteral("Obs = 'avulso'"), colunas),
              (QStringList{QStringLiteral("5 - 2024-01-10 F - ") + l, QStringLiteral("10 - 2024-02-10 A - ") + l,
                           QStringLiteral("10 - 2024-03-10 A - ") + l}));

    // The other half of the rule: a swine note does get its plan row. With a down payment of 0
    // there is a single movement, the instalment, and the empty lot becomes NULL.
    TPlanoParcelas nota = plano(QLatin1Char('E'), QStringLiteral("63"), 0, 20, 1);
    nota.documento.suino = true;
    GravaParcelas(r.Conexao(), nota);
    const QString cd = planoDaNota(QStringLiteral("63")).section(QLatin1Char(' '), 0, 0);
    // An empty code would mean that no plan row was found for the note.
    EXPECT_FALSE(cd.isEmpty());
    EXPECT_EQ(movimentos(QStringLiteral("cdNota = 63"), colunas), QStringList{QStringLiteral("20 - 2024-02-10 A %1 -").arg(cd)});
}

TEST_F(PlanoParcelas, ReabertoESalvoDeNovoNaoDuplicaAEntrada) {
    GravaParcelas(r.Conexao(), plano(QLatin1Char('S'), QStringLiteral("64"), 50, 100, 2));
    TPlanoParcelas lido;
    lido.documento.nota = QStringLiteral("64");
    ASSERT_TRUE(CarregaPlanoParcelas(r.Conexao(), QStringLiteral("64"), lido));
    // The stored amounts are negative, as this is a payment, but they are read back positive; the
    // type puts the sign on again when the plan is saved.
    EXPECT_DOUBLE_EQ(lido.vlEntrada, 50);
    EXPECT_EQ(lido.dtEntrada, QDate(2024, 1, 10));
    EXPECT_EQ(lido.nuParcelas, 2);
    // The down payment is read into its own fields and is not among the instalments. Counted there
    // too, it would be written twice by the next save.
    ASSERT_EQ(lido.parcelas.size(), 2);
    EXPECT_EQ(lido.parcelas[0].data, QDate(2024, 2, 10));
    EXPECT_DOUBLE_EQ(lido.parcelas[1].valor, 50);
    EXPECT_EQ(lido.formaDemais, FormaParcelas::MesmoDiaDoMes);

    // The reloaded plan is saved as a change ('A') of the same payment, with the account given
    // again by the caller.
    lido.documento.tipoMovimento = QLatin1Char('S');
    lido.documento.operacao = QLatin1Char('A');
    lido.documento.conta = QStringLiteral("14");
    GravaParcelas(r.Conexao(), lido);
    // Three movements, the same as after the first save: the old ones were replaced, and the
    // settled -50 appears once.
    EXPECT_EQ(movimentos(QStringLiteral("cdNota = 64"), {QStringLiteral("vlMovimento"), QStringLiteral("flSituacao")}),
              (QStringList{QStringLiteral("-50 F"), QStringLiteral("-50 A"), QStringLiteral("-50 A")}));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM evdMovFinanceiraConfigParcelas WHERE cdNota = 64")), 1);
    TPlanoParcelas nenhum;
    // A note without a plan is reported by the false result, not by an exception.
    EXPECT_FALSE(CarregaPlanoParcelas(r.Conexao(), QStringLiteral("65"), nenhum));
}

}  // namespace

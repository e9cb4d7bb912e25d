// Animal movements: the rows each kind writes, the lot's situation after the insert and
// after the deletion (undo) of every kind, the lot history and its dates.
#include "core/db/vdConnection.h"
#include "core/herd/GranjaRebanho.h"
#include "core/util/Excecoes.h"
#include "TesteRebanhoBase.h"

#include <vector>

namespace {

// Lots of the scenarios: 10 and 11 open, 2 closed (fixture), -1 the farm's single hospital,
// -2001 the farm's declassified lot. Farm 1 runs maternity, nursery (4) and finishing (6);
// piglet production, so the phase after 6 is 7 (declassified).
struct Passo {
    // The kind letter written to flTipo. The fields are filled by position, so a case with a room
    // must also spell out the ones before it, as in {'S', 10, 4, 20, 0, -1, {}, 51, 52}.
    char tipo;
    int lote;
    int fase;
    int qt;
    int lote2 = 0;  // 0: NULL
    // Goes to cdRelacionado when 0 or more; -1 leaves it unset. For a phase transfer it names the
    // destination, as the 8 of the evaluation cases.
    int relacionado = -1;
    QString tipoVenda = {};
    int sala = 0, sala2 = 0;
};

// Turns a code into SQL text. 0 stands for NULL, so it cannot be a lot or room here, while the
// negative keys pass as they are: -2001 gives "-2001".
QString cod(int c) { return c == 0 ? QStringLiteral("NULL") : QString::number(c); }

class MovimentosLote : public TTesteRebanho {
protected:
    // Lots 10, 11 and 12 start open. The hospital and the declassified lot carry their own
    // situations, H and 7, and rooms 51 and 52 are both in phase 4 for the room transfers.
    void SetUp() override {
        TTesteRebanho::SetUp();
        r.InsereLote(10, QStringLiteral("A"));
        r.InsereLote(11, QStringLiteral("A"));
        r.InsereLote(12, QStringLiteral("A"));
        r.InsereLote(-1, QStringLiteral("H"));
        r.InsereLote(-2001, QStringLiteral("7"));
        r.InsereSala(51, 4);
        r.InsereSala(52, 4);
    }

    // Builds the movement from a step and returns the key the builder gives back: the exit row for
    // a weaning, the entry row for the other pairs, the sole row otherwise. The weight is 10 per
    // animal, the note carries the kind letter that the closed lot test looks for, and the default
    // date of 10/03 falls after the preparing steps of 01/03.
    qint64 insere(const Passo& p, const QDate& data = QDate(2025, 3, 10)) {
        TMovimentoAnimais m;
        // The kind goes with its quotes here; other tests pass the bare letter, and the builder
        // takes both forms.
        m.flTipo = QStringLiteral("'") + QLatin1Char(p.tipo) + QLatin1Char('\'');
        m.cdLote = cod(p.lote);
        m.cdLote2 = cod(p.lote2);
        m.cdFase = QString::number(p.fase);
        m.qtAnimais = p.qt;
        m.dtMovimentacao = data;
        m.dtNascimento = data.addDays(-60);
        m.Peso = 10.0 * p.qt;
        m.Obs = QStringLiteral("nota ") + QLatin1Char(p.tipo);
        if (p.relacionado >= 0) m.cdRelacionado = QString::number(p.relacionado);
        m.flTipoVenda = p.tipoVenda;
        m.cdSalaLote = cod(p.sala);
        m.cdSalaLote2 = cod(p.sala2);
        return mrSQLFirebird.InsereMovimentoAnimais(q, m);
    }

    // Reads both situation columns. A null flSituacao2 comes back as the text NULL, so that a pair
    // can be compared whole; trimming keeps padding blanks out of the comparison.
    std::pair<QString, QString> situacao(int lote) {
        TvdQuery s(&r.Conexao());
        s.SQL() << QStringLiteral("SELECT flSituacao, flSituacao2 FROM emrLote WHERE cdLote = ") + QString::number(lote);
        s.Open();
        const TvdField s2 = s.FieldByName(QStringLiteral("flSituacao2"));
        return {s.FieldByName(QStringLiteral("flSituacao")).AsString().trimmed(),
                s2.IsNull() ? QStringLiteral("NULL") : s2.AsString().trimmed()};
    }

    // Sum of the rows straight from the table, apart from the builder under test.
    qint64 soma(const QString& condicao) {
        TvdQuery s(&r.Conexao());
        // COALESCE gives 0 when no row matches, where SUM alone would give null.
        s.SQL() << QStringLiteral("SELECT COALESCE(SUM(qtAnimais), 0) AS S FROM emrMovAnimais WHERE cdEmpresa = 1 AND ") + condicao;
        s.Open();
        return s.FieldByName(QStringLiteral("S")).AsInteger();
    }
    qint64 contaLinhas() {
        TvdQuery s(&r.Conexao());
        s.SQL() << QStringLiteral("SELECT COUNT(*) AS N FROM emrMovAnimais");
        s.Open();
        return s.FieldByName(QStringLiteral("N")).AsInteger();
    }
    // The exit row of a transfer whose entry row has the key, or the key itself.
    qint64 chaveSaida(qint64 chave) {
        TvdQuery s(&r.Conexao());
        s.SQL() << QStringLiteral("SELECT cdMovAnimais2 FROM emrMovAnimais WHERE cdMovAnimais = ") + QString::number(chave);
        s.Open();
        const TvdField f = s.FieldByName(QStringLiteral("cdMovAnimais2"));
        // The link sits on the entry row: an entry 8 with cdMovAnimais2 = 7 gives 7, and a row
        // without a link gives its own key. The undo and the update both start from this key.
        return f.IsNull() ? chave : f.AsInteger();
    }
    // Takes back a movement: one call deletes its rows, both of a pair, and recomputes the
    // situation of the lots. The quantity of the step is not passed, so lot, second lot, phase and
    // kind must match those inserted.
    void desfaz(const Passo& p, qint64 chave) {
        mrSQLFirebird.AtualizaSituacaoLotes(q, QString::number(chaveSaida(chave)), cod(p.lote), cod(p.lote2), QString::number(p.fase),
                                            QStringLiteral("'") + QLatin1Char(p.tipo) + QLatin1Char('\''));
    }
};

struct Saldo {
    int fase, lote;
    qint64 saldo;
};

// One scenario: the steps of antes prepare the lots, mov is the movement under test, depois and
// saldos are checked after it, and desfeito is the situation after the undo. Balances have no
// undone value here because the test records them before the movement.
struct Caso {
    const char* nome;
    std::vector<Passo> antes;
    Passo mov;
    int linhas;  // rows the movement writes
    std::pair<QString, QString> depois;
    std::vector<Saldo> saldos;
    std::pair<QString, QString> desfeito;
    int outroLote = 0;  // a second lot whose situation is checked
    QString outroDepois = {}, outroDesfeito = {};
};

const Passo compra20{'C', 10, 4, 20};
// The whole lot in phase 4, with no second phase. A lot split between two phases has the other one
// in flSituacao2.
const std::pair<QString, QString> sit4{QStringLiteral("4"), QStringLiteral("NULL")};
const std::pair<QString, QString> fechado{QStringLiteral("F"), QStringLiteral("NULL")};
const std::pair<QString, QString> aberto{QStringLiteral("A"), QStringLiteral("NULL")};

TEST_F(MovimentosLote, SituacaoESaldoSeguemCadaTipoEODesfazer) {
    // A partial phase transfer of 5 out of 20 leaves 15 in phase 4 and 5 in phase 6, situation 4
    // and 6; if the remaining 15 die, the lot becomes 6 alone. Moving 20 of 20 leaves no second
    // phase. In the divided lot case lot 12 has 10, sends 4 on and receives 5, so phase 4 holds 10
    // - 4 + 5 = 11. A purchase into a closed lot adds 5 to the balance, yet the lot stays F.
    const std::vector<Caso> casos = {
        {"compra em lote aberto", {}, compra20, 1, sit4, {{4, 10, 20}}, aberto},
        {"compra em lote fechado muda so a nota", {compra20, {'O', 10, 4, 20}}, {'C', 10, 4, 5}, 1, fechado, {{4, 10, 5}}, fechado},
        {"desmame", {}, {'D', 10, 2, 12}, 2, sit4, {{4, 10, 12}}, aberto},
        {"transferencia de fase total", {compra20}, {'F', 10, 4, 20}, 2, {QStringLiteral("6"), QStringLiteral("NULL")},
         {{4, 10, 0}, {6, 10, 20}}, sit4},
        {"transferencia de fase parcial", {compra20}, {'F', 10, 4, 5}, 2, {QStringLiteral("4"), QStringLiteral("6")},
         {{4, 10, 15}, {6, 10, 5}}, sit4},
        {"transferencia para avaliacao", {compra20}, {'F', 10, 4, 20, 0, 8}, 2, fechado, {{4, 10, 0}}, sit4},
        {"desclassificacao total fecha o lote", {{'C', 10, 6, 20}}, {'F', 10, 6, 20, -2001}, 2, fechado,
         {{6, 10, 0}, {7, -2001, 20}}, {QStringLiteral("6"), QStringLiteral("NULL")}},
        {"desclassificacao parcial", {{'C', 10, 6, 20}}, {'F', 10, 6, 5, -2001}, 2, {QStringLiteral("6"), QStringLiteral("NULL")},
         {{6, 10, 15}, {7, -2001, 5}}, {QStringLiteral("6"), QStringLiteral("NULL")}},
        {"transferencia de lote total para lote vazio", {compra20}, {'L', 10, 4, 20, 11}, 2, fechado, {{4, 10, 0}, {4, 11, 20}}, sit4,
         11, QStringLiteral("4"), QStringLiteral("A")},
        {"transferencia de lote parcial", {compra20}, {'L', 10, 4, 5, 11}, 2, sit4, {{4, 10, 15}, {4, 11, 5}}, sit4, 11,
         QStringLiteral("4"), QStringLiteral("A")},
        {"transferencia para lote dividido", {compra20, {'C', 12, 4, 10}, {'F', 12, 4, 4}}, {'L', 10, 4, 5, 12}, 2, sit4,
         {{4, 12, 11}}, sit4, 12, QStringLiteral("4"), QStringLiteral("4")},
        {"morte total", {compra20}, {'O', 10, 4, 20}, 1, fechado, {{4, 10, 0}}, sit4},
        {"morte parcial", {compra20}, {'O', 10, 4, 3}, 1, sit4, {{4, 10, 17}}, sit4},
        {"morte total da fase em lote dividido", {compra20, {'F', 10, 4, 5}}, {'O', 10, 4, 15}, 1,
         {QStringLiteral("6"), QStringLiteral("NULL")}, {{4, 10, 0}, {6, 10, 5}}, {QStringLiteral("4"), QStringLiteral("6")}},
        {"venda total", {compra20}, {'V', 10, 4, 20}, 1, fechado, {{4, 10, 0}}, sit4},
        {"reposicao de matrizes", {compra20}, {'M', 10, 4, 20}, 1, fechado, {{4, 10, 0}}, sit4},
        {"reposicao de reprodutores", {compra20}, {'R', 10, 4, 2}, 1, sit4, {{4, 10, 18}}, sit4},
        {"transferencia de sala", {{'C', 10, 4, 20, 0, -1, {}, 51}}, {'S', 10, 4, 20, 0, -1, {}, 51, 52}, 2, sit4, {{4, 10, 20}},
         sit4},
        {"ajuste de estoque", {compra20}, {'X', 10, 4, 3}, 1, sit4, {{4, 10, 23}}, sit4},
        {"lote hospital nao muda de situacao", {{'C', -1, 4, 5}}, {'O', -1, 4, 5}, 1, {QStringLiteral("H"), QStringLiteral("NULL")},
         {{4, -1, 0}}, {QStringLiteral("H"), QStringLiteral("NULL")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The cases share one database, so each starts by clearing the lots' history, movements
        // and situations. Movements with no lot at all stay, which is why rows are counted as a
        // difference.
        r.Executa(QStringLiteral("DELETE FROM emrHistoricoLote"));
        r.Executa(QStringLiteral("DELETE FROM emrMovAnimais WHERE cdLote IS NOT NULL OR cdLote2 IS NOT NULL"));
        r.Executa(QStringLiteral("UPDATE emrLote SET flSituacao = 'A', flSituacao2 = NULL WHERE cdLote IN (10, 11, 12)"));
        r.Executa(QStringLiteral("UPDATE emrLote SET flSituacao = 'F' WHERE cdLote = 2"));
        for (const Passo& p : c.antes) insere(p, QDate(2025, 3, 1));
        const qint64 linhasAntes = contaLinhas();
        std::vector<qint64> saldosAntes;
        // Taken after the preparing steps and before the movement, in the order of c.saldos, since
        // the last loop pairs the two by index.
        for (const Saldo& s : c.saldos) saldosAntes.push_back(soma(QStringLiteral("cdLote = %1 AND cdFase = %2").arg(s.lote).arg(s.fase)));

        const qint64 chave = insere(c.mov);
        EXPECT_EQ(contaLinhas() - linhasAntes, c.linhas);
        EXPECT_EQ(situacao(c.mov.lote), c.depois);
        if (c.outroLote) EXPECT_EQ(situacao(c.outroLote).first, c.outroDepois);
        for (const Saldo& s : c.saldos) {
            // The balance is checked twice, through the builder and by a plain sum of the rows, so
            // an error in the builder's filter shows up as a difference.
            EXPECT_EQ(mrSQLFirebird.RetornaSaldoLoteSala(q, QString::number(s.fase), QString::number(s.lote)), s.saldo)
                << "fase " << s.fase << " lote " << s.lote;
            EXPECT_EQ(soma(QStringLiteral("cdLote = %1 AND cdFase = %2").arg(s.lote).arg(s.fase)), s.saldo);
        }

        // After the undo the rows are gone and the situation is the one before the movement: a
        // first purchase goes back to A, the closing death of 20 back to 4.
        desfaz(c.mov, chave);
        EXPECT_EQ(contaLinhas(), linhasAntes);
        EXPECT_EQ(situacao(c.mov.lote), c.desfeito);
        if (c.outroLote) EXPECT_EQ(situacao(c.outroLote).first, c.outroDesfeito);
        for (size_t i = 0; i < c.saldos.size(); ++i)
            EXPECT_EQ(mrSQLFirebird.RetornaSaldoLoteSala(q, QString::number(c.saldos[i].fase), QString::number(c.saldos[i].lote)),
                      saldosAntes[i]);
    }
}

// The rows of each pair: signs, phases, lots, rooms and the link to the exit row.
// Piglets leaving the hospital for an open lot put that lot in the phase, as from any other lot.
TEST_F(MovimentosLote, TransferenciaDoHospitalLevaODestinoAbertoParaAFase) {
    insere({'C', -1, 4, 6});
    // 3 of the 6 leave the hospital; lot 11 goes from A to 4, while the hospital keeps H.
    insere({'L', -1, 4, 3, 11});
    EXPECT_EQ(situacao(11), sit4);
    EXPECT_EQ(situacao(-1), std::make_pair(QStringLiteral("H"), QStringLiteral("NULL")));
}

TEST_F(MovimentosLote, LinhasDosPares) {
    // What the entry row must hold. cdLote2 names the lot left when the entry is in another lot or
    // in none, and stays NULL when the animals remain in lot 10. cdRelacionado is the phase left
    // for weanings and phase transfers, NULL for lot and room transfers. The weaning enters phase
    // 4 straight from 2, as the farm has no pre-nursery.
    struct CasoPar {
        Passo mov;
        int faseEntrada;
        QString loteEntrada, lote2Entrada;  // "NULL" for none
        QString relacionadoEntrada;
        // True for the weaning, whose insert returns the exit row's key; the other pairs return
        // the entry row's.
        bool retornaSaida;
    } casos[] = {
        {{'D', 10, 2, 12}, 4, QStringLiteral("10"), QStringLiteral("NULL"), QStringLiteral("2"), true},
        {{'F', 10, 4, 5}, 6, QStringLiteral("10"), QStringLiteral("NULL"), QStringLiteral("4"), false},
        {{'F', 10, 4, 5, 0, 8}, 8, QStringLiteral("NULL"), QStringLiteral("10"), QStringLiteral("4"), false},
        {{'F', 10, 6, 5, -2001}, 7, QStringLiteral("-2001"), QStringLiteral("10"), QStringLiteral("6"), false},
        {{'L', 10, 4, 5, 11}, 4, QStringLiteral("11"), QStringLiteral("10"), QStringLiteral("NULL"), false},
        {{'S', 10, 4, 5, 0, -1, {}, 51, 52}, 4, QStringLiteral("10"), QStringLiteral("NULL"), QStringLiteral("NULL"), false},
    };
    auto texto = [](const TvdField& f) { return f.IsNull() ? QStringLiteral("NULL") : QString::number(f.AsInteger()); };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(1, c.mov.tipo) + " " + std::to_string(c.mov.fase));
        const qint64 chave = insere(c.mov);
        TvdQuery s(&r.Conexao());
        // The two highest keys are the pair just written, the exit row first, because it takes the
        // lower key and the entry row points to it. The cases are not cleaned up in between, so a
        // filter by lot would pick up older rows.
        s.SQL() << QStringLiteral("SELECT * FROM emrMovAnimais WHERE cdMovAnimais >= (SELECT MAX(cdMovAnimais) - 1 FROM emrMovAnimais)")
                << QStringLiteral("ORDER BY cdMovAnimais");
        s.Open();
        ASSERT_EQ(s.RecordCount(), 2);
        const qint64 saida = s.FieldByName(QStringLiteral("cdMovAnimais")).AsInteger();
        EXPECT_EQ(s.FieldByName(QStringLiteral("qtAnimais")).AsInteger(), -c.mov.qt);
        EXPECT_EQ(s.FieldByName(QStringLiteral("cdFase")).AsInteger(), c.mov.fase);
        EXPECT_EQ(s.FieldByName(QStringLiteral("cdLote")).AsInteger(), c.mov.lote);
        EXPECT_TRUE(s.FieldByName(QStringLiteral("cdMovAnimais2")).IsNull());
        const QString salaSaida = texto(s.FieldByName(QStringLiteral("cdSalaLote")));
        s.Next();
        EXPECT_EQ(s.FieldByName(QStringLiteral("qtAnimais")).AsInteger(), c.mov.qt);
        EXPECT_EQ(s.FieldByName(QStringLiteral("cdMovAnimais2")).AsInteger(), saida);
        EXPECT_EQ(s.FieldByName(QStringLiteral("cdFase")).AsInteger(), c.faseEntrada);
        EXPECT_EQ(texto(s.FieldByName(QStringLiteral("cdLote"))), c.loteEntrada);
        EXPECT_EQ(texto(s.FieldByName(QStringLiteral("cdLote2"))), c.lote2Entrada);
        EXPECT_EQ(texto(s.FieldByName(QStringLiteral("cdRelacionado"))), c.relacionadoEntrada);
        if (c.mov.tipo == 'S') {  // the rooms swap on the entry row
            EXPECT_EQ(salaSaida, QStringLiteral("51"));
            EXPECT_EQ(texto(s.FieldByName(QStringLiteral("cdSalaLote"))), QStringLiteral("52"));
            EXPECT_EQ(texto(s.FieldByName(QStringLiteral("cdSalaLote2"))), QStringLiteral("51"));
        }
        EXPECT_EQ(chave, c.retornaSaida ? saida : s.FieldByName(QStringLiteral("cdMovAnimais")).AsInteger());
    }
}

TEST_F(MovimentosLote, VendaDeAproveitamentoGravaSoASaida) {
    insere(compra20, QDate(2025, 3, 1));
    insere({'O', 10, 4, 20}, QDate(2025, 3, 2));
    // The deaths closed the lot. Its situation is set back to 4 and the history emptied by hand,
    // so that a change made by the sale would show.
    r.Executa(QStringLiteral("UPDATE emrLote SET flSituacao = '4' WHERE cdLote = 10"));
    r.Executa(QStringLiteral("DELETE FROM emrHistoricoLote"));
    const qint64 antes = contaLinhas();
    // A sale of kind O concerns animals already out of the balance: 20 bought, 20 dead, 20 sold.
    // It adds its one row and must not take them from the lot a second time.
    insere({'V', 10, 4, 20, 0, -1, QStringLiteral("O")});
    EXPECT_EQ(contaLinhas(), antes + 1);
    EXPECT_EQ(situacao(10).first, QStringLiteral("4"));  // lots and histories as they were
    TvdQuery s(&r.Conexao());
    s.SQL() << QStringLiteral("SELECT COUNT(*) AS N FROM emrHistoricoLote");
    s.Open();
    EXPECT_EQ(s.FieldByName(QStringLiteral("N")).AsInteger(), 0);
}

TEST_F(MovimentosLote, PrecoPorQuiloDefineOValor) {
    TMovimentoAnimais m;
    m.flTipo = QStringLiteral("V");
    m.cdLote = QStringLiteral("10");
    m.cdFase = QStringLiteral("4");
    m.qtAnimais = 2;
    m.dtMovimentacao = QDate(2025, 3, 1);
    m.Peso = 200.5;
    // The price per kilo overrides this value: 200.5 * 7.25 = 1453.625 is what gets stored. The
    // quantity of 2 does not enter.
    m.Valor = 1.0;
    m.PrecoKg = 7.25;
    const qint64 k = mrSQLFirebird.InsereMovimentoAnimais(q, m);
    TvdQuery s(&r.Conexao());
    s.SQL() << QStringLiteral("SELECT Valor FROM emrMovAnimais WHERE cdMovAnimais = ") + QString::number(k);
    s.Open();
    EXPECT_NEAR(s.FieldByName(QStringLiteral("Valor")).AsFloat(), 200.5 * 7.25, 0.001);
}

TEST_F(MovimentosLote, SeteViraFechadoDepoisDeQualquerMovimento) {
    r.InsereLote(13, QStringLiteral("7"));
    // Here 7 is the second situation: the movement clears it and leaves 4, while lot 13, with 7 as
    // its first, becomes F. Neither lot takes part in the movement.
    r.InsereLote(14, QStringLiteral("4"), QStringLiteral("7"));
    insere(compra20);
    EXPECT_EQ(situacao(13), fechado);
    EXPECT_EQ(situacao(14), sit4);
    EXPECT_EQ(situacao(-2001).first, QStringLiteral("7"));  // the declassified lot itself stays
    // the undo closes them as well
    r.Executa(QStringLiteral("UPDATE emrLote SET flSituacao = '7' WHERE cdLote = 13"));
    const qint64 k = insere({'O', 10, 4, 1});
    // Set again because the insert has just closed lot 13; this way the F below can come from the
    // undo alone.
    r.Executa(QStringLiteral("UPDATE emrLote SET flSituacao = '7' WHERE cdLote = 13"));
    desfaz({'O', 10, 4, 1}, k);
    EXPECT_EQ(situacao(13), fechado);
}

TEST_F(MovimentosLote, TipoDesconhecidoERecusado) {
    TMovimentoAnimais m;
    m.flTipo = QStringLiteral("'Z'");
    m.cdLote = QStringLiteral("10");
    const qint64 antes = contaLinhas();
    // Refused before a row is written, as the count below confirms: first for the kind, then for a
    // lot that is not a plain code.
    EXPECT_THROW(mrSQLFirebird.InsereMovimentoAnimais(q, m), EvdErro);
    m.flTipo = QStringLiteral("C");
    m.cdLote = QStringLiteral("10; DROP TABLE emrLote");
    EXPECT_THROW(mrSQLFirebird.InsereMovimentoAnimais(q, m), EvdErro);
    EXPECT_EQ(contaLinhas(), antes);
    // an adjustment without a phase is one signed row and touches no history
    m = TMovimentoAnimais();
    m.flTipo = QStringLiteral("X");
    m.cdLote = QStringLiteral("10");
    m.qtAnimais = -2;
    m.dtMovimentacao = QDate(2025, 3, 1);
    EXPECT_NO_THROW(mrSQLFirebird.InsereMovimentoAnimais(q, m));
    EXPECT_EQ(contaLinhas(), antes + 1);
    EXPECT_EQ(soma(QStringLiteral("cdLote = 10")), -2);
}

// An update recomputes the situation from the balances after the change.
TEST_F(MovimentosLote, AlteracaoRecalculaSituacaoPelosSaldos) {
    struct CasoAlt {
        const char* nome;
        std::vector<Passo> antes;
        Passo mov;
        // The quantity after the update. The situation follows the new balances, not the old
        // situation: changing a death from 3 to 20 closes the lot, and from 20 to 3 reopens it in
        // phase 4 with 17. In the two-phase case 15 are left in phase 4, so 15 deaths leave the 5
        // in phase 6 and the lot becomes 6.
        int novaQt;
        std::pair<QString, QString> depois;
        std::vector<Saldo> saldos;
    } casos[] = {
        {"morte parcial vira total", {compra20}, {'O', 10, 4, 3}, 20, fechado, {{4, 10, 0}}},
        {"morte total vira parcial", {compra20}, {'O', 10, 4, 20}, 3, sit4, {{4, 10, 17}}},
        {"transferencia parcial vira total", {compra20}, {'F', 10, 4, 5}, 20, {QStringLiteral("6"), QStringLiteral("NULL")},
         {{4, 10, 0}, {6, 10, 20}}},
        {"transferencia total vira parcial", {compra20}, {'F', 10, 4, 20}, 5, {QStringLiteral("4"), QStringLiteral("6")},
         {{4, 10, 15}, {6, 10, 5}}},
        {"transferencia de lote segue o destino", {compra20}, {'L', 10, 4, 5, 11}, 8, sit4, {{4, 10, 12}, {4, 11, 8}}},
        {"morte em lote com animais em duas fases", {compra20, {'F', 10, 4, 5}}, {'O', 10, 4, 2}, 15,
         {QStringLiteral("6"), QStringLiteral("NULL")}, {{4, 10, 0}, {6, 10, 5}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        r.Executa(QStringLiteral("DELETE FROM emrHistoricoLote"));
        r.Executa(QStringLiteral("DELETE FROM emrMovAnimais WHERE cdLote IS NOT NULL OR cdLote2 IS NOT NULL"));
        r.Executa(QStringLiteral("UPDATE emrLote SET flSituacao = 'A', flSituacao2 = NULL WHERE cdLote IN (10, 11, 12)"));
        for (const Passo& p : c.antes) insere(p, QDate(2025, 3, 1));
        // The update is keyed by the exit row, while insere returns the entry row for F and L,
        // hence the step through chaveSaida.
        const qint64 saida = chaveSaida(insere(c.mov));
        const qint64 linhas = contaLinhas();
        Passo novo = c.mov;
        novo.qt = c.novaQt;
        TMovimentoAnimais m;
        m.flTipo = QString(QLatin1Char(novo.tipo));
        m.cdLote = cod(novo.lote);
        m.cdLote2 = cod(novo.lote2);
        m.cdFase = QString::number(novo.fase);
        m.qtAnimais = novo.qt;
        // A date used by no other row of the case, so the sum at the end finds just the rewritten
        // rows.
        m.dtMovimentacao = QDate(2025, 3, 12);
        mrSQLFirebird.AtualizaMovimentoAnimais(q, QString::number(saida), m);
        EXPECT_EQ(contaLinhas(), linhas);  // rows rewritten, none added
        EXPECT_EQ(situacao(c.mov.lote), c.depois);
        for (const Saldo& s : c.saldos)
            EXPECT_EQ(mrSQLFirebird.RetornaSaldoLoteSala(q, QString::number(s.fase), QString::number(s.lote)), s.saldo)
                << "fase " << s.fase << " lote " << s.lote;
        EXPECT_EQ(soma(QStringLiteral("dtMovimentacao = '2025-03-12' AND qtAnimais < 0")), -c.novaQt);
    }
    // no key: nothing happens
    const qint64 linhas = contaLinhas();
    TMovimentoAnimais m;
    m.flTipo = QStringLiteral("O");
    m.cdLote = QStringLiteral("10");
    // The text NULL, as cod gives for 0, counts as a missing key just like an empty string.
    mrSQLFirebird.AtualizaMovimentoAnimais(q, QStringLiteral("NULL"), m);
    mrSQLFirebird.AtualizaMovimentoAnimais(q, QString(), m);
    EXPECT_EQ(contaLinhas(), linhas);
}

TEST_F(MovimentosLote, AlteracaoDeDesmameEmLoteAbertoUsaAPrimeiraFaseDoLote) {
    // The key of a weaning is already the exit row's, so it goes to the update without chaveSaida.
    const qint64 k = insere({'D', 10, 2, 12});
    // Puts the lot back to open, so the phase has to come from the farm's setup and not from the
    // lot's situation.
    r.Executa(QStringLiteral("UPDATE emrLote SET flSituacao = 'A' WHERE cdLote = 10"));
    TMovimentoAnimais m;
    m.flTipo = QStringLiteral("'D'");
    m.cdLote = QStringLiteral("10");
    m.cdFase = QStringLiteral("2");
    m.qtAnimais = 11;
    m.dtMovimentacao = QDate(2025, 3, 10);
    mrSQLFirebird.AtualizaMovimentoAnimais(q, QString::number(k), m);
    EXPECT_EQ(situacao(10), sit4);  // no pre-nursery on this farm: nursery
    // The entry row follows the exit row in the update: 12 becomes 11 in phase 4.
    EXPECT_EQ(soma(QStringLiteral("cdLote = 10 AND cdFase = 4")), 11);
}

// The hub's movement list: one member per kind, transfers once (by their exit row).
TEST_F(MovimentosLote, ListaDeMovimentosPorTipo) {
    insere(compra20, QDate(2025, 3, 1));
    insere({'C', 11, 4, 6}, QDate(2025, 3, 2));
    insere({'F', 10, 4, 5, 0, 6}, QDate(2025, 3, 3));  // the exit row names the destination phase
    insere({'L', 10, 4, 4, 11}, QDate(2025, 3, 4));
    insere({'S', 10, 4, 2, 0, -1, {}, 51, 52}, QDate(2025, 3, 5));
    insere({'O', 10, 4, 1}, QDate(2025, 3, 6));
    insere({'V', 10, 4, 3}, QDate(2025, 3, 7));
    insere({'V', 11, 4, 2, 0, -1, QStringLiteral("N")}, QDate(2025, 3, 8));
    // A carcass sale has 0 in qtAnimais and its count, also negative, in qtAnimaisPosAbate. The
    // list shows it as 1, and it comes when kind 'O' is asked for; without a kind the sales listed
    // are the 3 and the 2.
    r.Executa(QStringLiteral("INSERT INTO emrMovAnimais (cdMovAnimais, cdEmpresa, cdLote, cdFase, flTipo, flTipoVenda, dtMovimentacao, "
                             "qtAnimais, qtAnimaisPosAbate) VALUES (9001, 1, 10, 4, 'V', 'O', '2025-03-09', 0, -1)"));
    struct Caso {
        QString tipos, lote, lote2, vendas;
        QDate de, ate;
        // Positive even for exit rows, which are stored negative: the transfer of 5 is a row of -5
        // and is listed as 5.
        std::vector<int> quantidades;  // QuantAnimais, oldest first
    } casos[] = {
        {QStringLiteral("'C'"), {}, {}, {}, {}, {}, {20, 6}},
        {QStringLiteral("'C'"), QStringLiteral("11"), {}, {}, {}, {}, {6}},
        {QStringLiteral("'F'"), {}, {}, {}, {}, {}, {5}},
        {QStringLiteral("'L'"), {}, QStringLiteral("11"), {}, {}, {}, {4}},
        {QStringLiteral("'L'"), {}, QStringLiteral("12"), {}, {}, {}, {}},
        {QStringLiteral("'S'"), {}, {}, {}, {}, {}, {2}},
        {QStringLiteral("'O'"), {}, {}, {}, {}, {}, {1}},
        {QStringLiteral("'V'"), {}, {}, {}, {}, {}, {3, 2}},  // sales without a kind stay; carcasses apart
        {QStringLiteral("'V'"), {}, {}, QStringLiteral("'N'"), {}, {}, {2}},
        {QStringLiteral("'V'"), {}, {}, QStringLiteral("'O'"), {}, {}, {1}},
        {QStringLiteral("'O','M','R'"), {}, {}, {}, {}, {}, {1}},
        {QStringLiteral("C"), {}, {}, {}, QDate(2025, 3, 2), QDate(2025, 3, 2), {6}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.tipos + " " + c.lote + " " + c.lote2 + " " + c.vendas).toStdString());
        TvdQuery l(&r.Conexao());
        // The last argument sets the order: 2 gives the oldest first, as the expected quantities
        // are written, and 1, used further down, the newest first.
        mrSQLFirebird.RetornaMovimentosLote(l.SQL(), c.de, c.ate, c.tipos, QStringLiteral("4"), c.lote, c.lote2, {}, {}, {}, c.vendas, 2);
        l.Open();
        ASSERT_EQ(l.RecordCount(), static_cast<int>(c.quantidades.size()));
        for (int q : c.quantidades) {
            EXPECT_EQ(l.FieldByName(QStringLiteral("QuantAnimais")).AsInteger(), q);
            EXPECT_EQ(l.FieldByName(QStringLiteral("nmFaseO")).AsString().trimmed(), QStringLiteral("Creche"));
            l.Next();
        }
    }
    // the kind's own columns
    TvdQuery l(&r.Conexao());
    // The lists below are limited to one kind at a time to read the columns that go with it: the
    // second lot for L, the two rooms for S, the destination phase for F.
    mrSQLFirebird.RetornaMovimentosLote(l.SQL(), {}, {}, QStringLiteral("'L'"), {}, {}, {}, {}, {}, {}, {}, 1);
    l.Open();
    ASSERT_EQ(l.RecordCount(), 1);
    EXPECT_EQ(l.FieldByName(QStringLiteral("nmLote")).AsString(), QStringLiteral("LOTE 10"));
    EXPECT_EQ(l.FieldByName(QStringLiteral("nmLote2")).AsString(), QStringLiteral("LOTE 11"));
    mrSQLFirebird.RetornaMovimentosLote(l.SQL(), {}, {}, QStringLiteral("'S'"), {}, {}, {}, {}, {}, {}, {}, 1);
    l.Open();
    EXPECT_EQ(l.FieldByName(QStringLiteral("nmSalaOrigem")).AsString(), QStringLiteral("SALA 51"));
    EXPECT_EQ(l.FieldByName(QStringLiteral("nmSalaDestino")).AsString(), QStringLiteral("SALA 52"));
    mrSQLFirebird.RetornaMovimentosLote(l.SQL(), {}, {}, QStringLiteral("'F'"), QStringLiteral("4"), {}, {}, {}, {}, {}, {}, 1);
    l.Open();
    EXPECT_EQ(l.FieldByName(QStringLiteral("nmFaseD")).AsString().trimmed(), QStringLiteral("TERMINACAO"));
    // a piglet death in maternity names the sow of the farrowing
    mrSQLFirebird.RetornaMovimentosLote(l.SQL(), {}, {}, QStringLiteral("'O'"), QStringLiteral("2"), {}, {}, QString::number(r.M1), {},
                                        {}, {}, 1);
    l.Open();
    ASSERT_EQ(l.RecordCount(), 1);
    EXPECT_EQ(l.FieldByName(QStringLiteral("Id1")).AsString(), QStringLiteral("101"));
    EXPECT_EQ(l.FieldByName(QStringLiteral("cdMovAnimais")).AsInteger(), r.MorteLeitaoM1);
    EXPECT_TRUE(l.FindField(QStringLiteral("HoraMorte")).Existe());
    // newest first
    mrSQLFirebird.RetornaMovimentosLote(l.SQL(), {}, {}, QStringLiteral("'C'"), {}, {}, {}, {}, {}, {}, {}, 1);
    l.Open();
    EXPECT_EQ(l.FieldByName(QStringLiteral("dtMovimentacao")).AsDate(), QDate(2025, 3, 2));
    // values that would be SQL of their own are refused
    EXPECT_THROW(mrSQLFirebird.RetornaMovimentosLote(l.SQL(), {}, {}, QStringLiteral("'V'"), {}, {}, {}, {}, {}, {},
                                                     QStringLiteral("'1') OR (1=1"), 1),
                 EvdErro);
}

// A replacement's row in the list names the sow or boar it created, from that animal's table.
TEST_F(MovimentosLote, ListaDeReposicoesNomeiaOAnimalCriado) {
    insere(compra20, QDate(2025, 3, 1));
    const int matriz = r.InsereMatriz(QStringLiteral("MR1"), QDate(2025, 3, 5));
    const int reprodutor = r.InsereReprodutor(QStringLiteral("RR1"), QDate(2025, 3, 6));
    struct Caso {
        char tipo;
        QString tabela, chave;
        int animal;
        // The expected tpAnimal: F for a row of emrMatriz, M for one of emrReprodutor. It is not
        // the movement kind, where 'M' is the sow's.
        QString sexo, id1;
    } casos[] = {
        {'M', QStringLiteral("emrMatriz"), QStringLiteral("cdMatriz"), matriz, QStringLiteral("F"), QStringLiteral("MR1")},
        {'R', QStringLiteral("emrReprodutor"), QStringLiteral("cdReprodutor"), reprodutor, QStringLiteral("M"), QStringLiteral("RR1")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(1, c.tipo));
        const qint64 k = insere({c.tipo, 10, 4, 1}, QDate(2025, 3, 5));
        // The link the list follows from the movement to the animal; insere writes the movement
        // alone, so it is set by hand.
        r.Executa(QStringLiteral("UPDATE %1 SET cdMovAnimais = %2 WHERE %3 = %4").arg(c.tabela).arg(k).arg(c.chave).arg(c.animal));
        TvdQuery l(&r.Conexao());
        mrSQLFirebird.RetornaMovimentosLote(l.SQL(), {}, {}, QStringLiteral("'") + QLatin1Char(c.tipo) + QLatin1Char('\''),
                                            QStringLiteral("4"), {}, {}, {}, {}, {}, {}, 1);
        l.Open();
        ASSERT_EQ(l.RecordCount(), 1);
        EXPECT_EQ(l.FieldByName(QStringLiteral("tpAnimal")).AsString().trimmed(), c.sexo);
        EXPECT_EQ(l.FieldByName(QStringLiteral("cdAnimal")).AsInteger(), c.animal);
        EXPECT_EQ(l.FieldByName(QStringLiteral("Id1")).AsString().trimmed(), c.id1);
        EXPECT_EQ(l.FieldByName(QStringLiteral("Animal")).AsString().trimmed(), c.id1);
        EXPECT_FALSE(l.FieldByName(QStringLiteral("nmRaca")).IsNull());
    }
}

// The builders never commit: a save that fails halfway is rolled back whole by its caller.
TEST_F(MovimentosLote, FalhaNoMeioDesfeitaPeloRollbackDoChamador) {
    const qint64 antes = contaLinhas();
    // The test plays the caller and opens the transaction, so the rollback takes back the
    // purchase, its history row and the half-written transfer together.
    r.Conexao().BeginTrans();
    insere(compra20, QDate(2025, 3, 1));
    // the entry row points to a lot that does not exist: the exit row is already written
    EXPECT_THROW(insere({'L', 10, 4, 5, 999}), EvdErro);
    r.Conexao().RollbackTrans();
    EXPECT_EQ(contaLinhas(), antes);
    EXPECT_EQ(situacao(10), aberto);
    TvdQuery s(&r.Conexao());
    s.SQL() << QStringLiteral("SELECT COUNT(*) AS N FROM emrHistoricoLote");
    s.Open();
    EXPECT_EQ(s.FieldByName(QStringLiteral("N")).AsInteger(), 0);
}

TEST_F(MovimentosLote, CompraEmLoteFechadoGravaSoANota) {
    auto nota = [&](int lote) {
        TvdQuery s(&r.Conexao());
        s.SQL() << QStringLiteral("SELECT Obs FROM emrLote WHERE cdLote = ") + QString::number(lote);
        s.Open();
        return s.FieldByName(QStringLiteral("Obs")).AsString();
    };
    insere({'C', 2, 4, 5});  // the fixture's lot 2 is closed
    EXPECT_EQ(situacao(2), fechado);
    EXPECT_EQ(nota(2), QStringLiteral("nota C"));
    // without a note the lot keeps the one it has
    TMovimentoAnimais m;
    m.flTipo = QStringLiteral("O");
    m.cdLote = QStringLiteral("2");
    m.cdFase = QStringLiteral("4");
    m.qtAnimais = 5;
    m.dtMovimentacao = QDate(2025, 3, 11);
    mrSQLFirebird.InsereMovimentoAnimais(q, m);
    EXPECT_EQ(nota(2), QStringLiteral("nota C"));
    // a note with an apostrophe keeps it
    m.flTipo = QStringLiteral("C");
    // An apostrophe ends a string in SQL, so a note pasted in unescaped would break the statement.
    m.Obs = QStringLiteral("D'Ávila");
    mrSQLFirebird.InsereMovimentoAnimais(q, m);
    EXPECT_EQ(nota(2), QStringLiteral("D'Ávila"));
}

TEST_F(MovimentosLote, DesfazerDesmameSemFaseSeguinteNaoMudaOLote) {
    // weaning segregated, nothing after maternity
    ContextoGranja.flSPS = QStringLiteral("D");
    ContextoGranja.flSPS = QStringLiteral("D");
    // ContextoGranja is the farm setup the builder consults. With pre-nursery and nursery off, the
    // weaning finds no later phase for the piglets.
    ContextoGranja.flPreCreche = QStringLiteral("N");
    ContextoGranja.flCreche = QStringLiteral("N");
    const qint64 k = insere({'D', 10, 2, 12});
    // A value set by hand, so an undo that wrote a situation would show.
    r.Executa(QStringLiteral("UPDATE emrLote SET flSituacao = '2' WHERE cdLote = 10"));
    desfaz({'D', 10, 2, 12}, k);
    EXPECT_EQ(situacao(10).first, QStringLiteral("2"));
    EXPECT_EQ(soma(QStringLiteral("cdLote = 10")), 0);
}

struct Historico {
    bool existe;
    QDate entrada, saida;
};

class HistoricoLote : public MovimentosLote {
protected:
    Historico historico(int lote, int fase) {
        TvdQuery s(&r.Conexao());
        s.SQL() << QStringLiteral("SELECT dtEntrada, dtSaida FROM emrHistoricoLote WHERE cdEmpresa = 1 AND cdLote = %1 AND cdFase = %2")
                       .arg(lote)
                       .arg(fase);
        s.Open();
        if (s.IsEmpty()) return {false, {}, {}};
        // One row per lot and phase: a movement that wrote a second instead of updating the first
        // fails here.
        EXPECT_EQ(s.RecordCount(), 1);
        return {true, s.FieldByName(QStringLiteral("dtEntrada")).AsDate(), s.FieldByName(QStringLiteral("dtSaida")).AsDate()};
    }
};

TEST_F(HistoricoLote, DatasDeEntradaESaidaPorFase) {
    insere(compra20, QDate(2025, 3, 1));
    auto h = historico(10, 4);
    ASSERT_TRUE(h.existe);
    EXPECT_EQ(h.entrada, QDate(2025, 3, 1));
    EXPECT_FALSE(h.saida.isValid());

    insere({'O', 10, 4, 5}, QDate(2025, 3, 5));
    h = historico(10, 4);
    EXPECT_FALSE(h.saida.isValid());  // animals left in the phase: no exit yet

    // 20 bought less 5 dead leaves 15, and moving these 15 empties phase 4: it gets its exit date
    // on 20/03, the day phase 6 gets its entry.
    const qint64 f = insere({'F', 10, 4, 15}, QDate(2025, 3, 20));
    h = historico(10, 4);
    EXPECT_EQ(h.entrada, QDate(2025, 3, 1));
    EXPECT_EQ(h.saida, QDate(2025, 3, 20));
    h = historico(10, 6);
    ASSERT_TRUE(h.existe);
    EXPECT_EQ(h.entrada, QDate(2025, 3, 20));
    EXPECT_FALSE(h.saida.isValid());

    // undoing the transfer removes the new phase's row and reopens the old one
    desfaz({'F', 10, 4, 15}, f);
    EXPECT_FALSE(historico(10, 6).existe);
    h = historico(10, 4);
    EXPECT_EQ(h.entrada, QDate(2025, 3, 1));
    EXPECT_FALSE(h.saida.isValid());
}

TEST_F(HistoricoLote, SemHistoricoParaNascidosMaternidadeEHospital) {
    // Births keep no history even in phase 4, so here the kind decides; in the next two the phase
    // and the hospital lot do.
    insere({'P', 10, 4, 12});
    EXPECT_FALSE(historico(10, 4).existe);
    insere({'C', 10, 2, 12});
    EXPECT_FALSE(historico(10, 2).existe);  // phases up to 2 keep no history
    insere({'C', -1, 4, 3});
    EXPECT_FALSE(historico(-1, 4).existe);
    // the lot transfer's destination gets its row and dates
    insere({'C', 10, 6, 8}, QDate(2025, 4, 1));
    insere({'L', 10, 6, 8, 11}, QDate(2025, 4, 2));
    const auto h = historico(11, 6);
    ASSERT_TRUE(h.existe);
    // Origin and destination share the date: the 8 animals that leave lot 10 are its whole phase
    // 6, so its exit and the entry of lot 11 fall on 02/04.
    EXPECT_EQ(h.entrada, QDate(2025, 4, 2));
    EXPECT_EQ(historico(10, 6).saida, QDate(2025, 4, 2));
}

TEST_F(HistoricoLote, AtualizaDatasIgnoraFasesBaixasELoteNulo) {
    insere(compra20, QDate(2025, 3, 1));
    // With the date erased, a call that did recompute it would fill it in; the two calls below
    // must leave it null.
    r.Executa(QStringLiteral("UPDATE emrHistoricoLote SET dtEntrada = NULL"));
    mrSQLFirebird.AtualizaDatasHistoricoLote(q, QStringLiteral("NULL"), QStringLiteral("4"));
    mrSQLFirebird.AtualizaDatasHistoricoLote(q, QStringLiteral("10"), QStringLiteral("2"));
    EXPECT_FALSE(historico(10, 4).entrada.isValid());
    EXPECT_THROW(mrSQLFirebird.AtualizaDatasHistoricoLote(q, QStringLiteral("10"), QStringLiteral("x")), EvdErro);
    // a missing row is written with its dates
    r.Executa(QStringLiteral("DELETE FROM emrHistoricoLote"));
    // The entry date is taken from the movements, here the purchase of 01/03, since no history row
    // is left to read.
    mrSQLFirebird.AtualizaDatasHistoricoLote(q, QStringLiteral("10"), QStringLiteral("4"));
    EXPECT_EQ(historico(10, 4).entrada, QDate(2025, 3, 1));
}

}  // namespace

// Piglets passed between lots of the phase, as the user records them: the exit and entry
// rows with the lots' situations after a whole balance leaves, the same lot twice and a lot
// that already left the phase refused, the hospital's average age preset from the
// destination, and the delete that would leave the destination's stock below zero.
#include "LoteFormTeste.h"

#include "core/herd/DatasRebanho.h"
#include "data/herd/mrCustomSQL.h"
#include "events/lots/TfmrCadCompraVendaBaseIAE.h"
#include "events/lots/TfmrCadTransfLoteIAE.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdSearch.h"

#include <QLabel>
#include <tuple>

namespace {

using TForm = TfmrCadTransfLoteIAE;
// The names "L10" and "L11" and some SQL texts below repeat these ids as literals, so they have to
// change together.
constexpr int kOrigem = 10, kDestino = 11;

class FormTransfLote : public TTesteFormLote {
protected:
    // Every test here works in the nursery, so the phase is fixed at 4. Altering and deleting take
    // the id of the exit row.
    std::unique_ptr<TForm> abre(QChar modo, int cdMovAnimais = 0) {
        return abreMovimento<TForm>("TfmrCadTransfLoteIAE", modo, 4, cdMovAnimais);
    }
    void preenche(TForm& f, int origem, int destino, const QDate& data, int quantidade) {
        // The destination is chosen last, with origin, date and quantity already in place, because
        // choosing it makes the form work out the destination's balance and, for a hospital lot,
        // the age.
        escolhe(f.seLote, origem);
        f.daMovimentacao->SetData(data);
        f.qtAnimais->SetValor(quantidade);
        escolhe(f.seLote2, destino);
    }
    // A movement through the writer the forms use (pairs, history and situations included).
    qint64 grava(QChar tipo, int lote, int lote2, const QDate& data, int quantidade) {
        // Quantities are passed as positive numbers; for a transfer the writer makes the exit row
        // negative by itself. The birth date is set 40 days before the movement.
        TMovimentoAnimais m;
        m.flTipo = QString(tipo);
        m.cdLote = QString::number(lote);
        // A sale has no second lot, so callers pass 0 and the field stays empty.
        if (lote2) m.cdLote2 = QString::number(lote2);
        m.cdFase = QStringLiteral("4");
        m.qtAnimais = quantidade;
        m.dtMovimentacao = data;
        m.dtNascimento = data.addDays(-40);
        TvdQuery q(&r.Conexao());
        return mrSQLFirebird.InsereMovimentoAnimais(q, m);
    }
    int saidaTransferencia() {
        // Not filtered by lot: it gives the newest transfer in the whole database, so a test must
        // read it before recording another one.
        return inteiro(QStringLiteral("SELECT MAX(cdMovAnimais) FROM emrMovAnimais WHERE flTipo = 'L' AND qtAnimais < 0"));
    }
    QString situacao(int lote) { return texto(QStringLiteral("SELECT flSituacao FROM emrLote WHERE cdLote = %1").arg(lote)); }
};

struct CasoSaldoTodo {
    // Used unchanged as the test name and in the captured image's name, so it may hold only
    // letters, digits and underscores.
    const char* nome;
    // Empty when the lot has piglets only in the nursery; otherwise the other phase where it also
    // has stock.
    QString situacao2;   // of the origin lot
    QString esperada;    // its situation afterwards
};
// Must stay in the struct's namespace for GoogleTest to find it and print the case's name on
// failure.
void PrintTo(const CasoSaldoTodo& c, std::ostream* os) { *os << c.nome; }

class TransfereSaldoTodo : public FormTransfLote, public ::testing::WithParamInterface<CasoSaldoTodo> {};

TEST_P(TransfereSaldoTodo, GravaSaidaEEntradaEAjustaAsSituacoes) {
    const CasoSaldoTodo c = GetParam();
    r.InsereLoteComDatas(kOrigem, QStringLiteral("L10"), QStringLiteral("4"), c.situacao2);
    movimento(kOrigem, 4, QStringLiteral("C"), QDate(2025, 5, 1), 20);
    // The 5 extra piglets stand in phase 6, so the nursery balance is 20 in both cases and moving
    // 20 empties that phase either way.
    if (!c.situacao2.isEmpty()) movimento(kOrigem, 6, QStringLiteral("C"), QDate(2025, 5, 1), 5);
    // The destination starts with situation A and no piglets, which lets the test see the transfer
    // itself bring it to 4.
    r.InsereLoteComDatas(kDestino, QStringLiteral("L11"), QStringLiteral("A"));
    auto f = abre('I');
    preenche(*f, kOrigem, kDestino, QDate(2025, 5, 20), 20);
    EXPECT_EQ(f->lbSaldoDestino->text(), QStringLiteral("0 leitões"));
    captura(f.get(), QStringLiteral("transferencia_lotes_") + QString::fromLatin1(c.nome));
    ASSERT_NO_THROW(f->Confirma()) << mensagens.join(QLatin1Char('|')).toStdString();

    const int saida = saidaTransferencia();
    EXPECT_EQ(f->Codigo(), QString::number(saida)) << "the hub relocates on the exit row";
    const QString s = QStringLiteral("FROM emrMovAnimais WHERE cdMovAnimais = %1").arg(saida);
    // The entry is found through its link to the exit, since the exit row holds no link back.
    const QString e = QStringLiteral("FROM emrMovAnimais WHERE cdMovAnimais2 = %1").arg(saida);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT cdLote ") + s), kOrigem);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT cdLote2 ") + s), kDestino);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT qtAnimais ") + s), -20);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT cdLote ") + e), kDestino);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT cdLote2 ") + e), kOrigem);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT qtAnimais ") + e), 20);
    for (const QString& linha : {s, e}) {
        EXPECT_EQ(inteiro(QStringLiteral("SELECT cdFase ") + linha), 4);
        // The phase does not change, so cdRelacionado stays NULL on both rows, unlike a transfer
        // between phases.
        EXPECT_FALSE(valor(QStringLiteral("SELECT cdRelacionado ") + linha).isValid());
        // 02/03 is 60 days before the entry of 01/05 but 79 before the transfer, so the date has
        // to come from the stock and not be counted back from 20/05.
        EXPECT_EQ(valor(QStringLiteral("SELECT dtNascimento ") + linha).toDate(), QDate(2025, 3, 2));  // the entry's birth date
    }
    EXPECT_FALSE(valor(QStringLiteral("SELECT cdMovAnimais2 ") + s).isValid());
    // With nothing left anywhere the origin closes as F; with 5 piglets still in finishing it
    // moves to 6 instead.
    EXPECT_EQ(situacao(kOrigem), c.esperada);
    EXPECT_EQ(situacao(kDestino), QStringLiteral("4"));
}

// The two cases differ only in whether the origin has stock outside the nursery, which is what
// decides between closing the lot and keeping it open.
INSTANTIATE_TEST_SUITE_P(Origens, TransfereSaldoTodo,
                         ::testing::Values(CasoSaldoTodo{"so_na_creche_fecha", {}, QStringLiteral("F")},
                                           CasoSaldoTodo{"tambem_na_terminacao_fica_nela", QStringLiteral("6"), QStringLiteral("6")}),
                         [](const ::testing::TestParamInfo<CasoSaldoTodo>& i) { return std::string(i.param.nome); });

TEST_F(FormTransfLote, ComSalasLevaDaSalaDeOrigemParaASalaDeDestino) {
    // Has to be set before the form is opened, as it decides whether the room fields are shown.
    ContextoGranja.flLocalizacao = QStringLiteral("L");
    r.InsereSala(51, 4);
    r.InsereSala(52, 4);
    r.InsereLoteComDatas(kOrigem, QStringLiteral("L10"), QStringLiteral("4"));
    r.InsereLoteComDatas(kDestino, QStringLiteral("L11"), QStringLiteral("4"));
    // Gives each lot its own room, 20 piglets in 51 and 7 in 52, so a balance read from the wrong
    // lot or room would show a different number.
    for (const auto& [lote, sala, quantidade] : {std::tuple{kOrigem, 51, 20}, std::tuple{kDestino, 52, 7}}) {
        TMovimentoTeste m;
        m.lote = lote;
        m.fase = 4;
        m.tipo = QStringLiteral("C");
        m.data = QDate(2025, 5, 1);
        m.quantidade = quantidade;
        m.nascimento = QDate(2025, 4, 1);
        m.sala = sala;
        r.InsereMovimento(m);
    }
    auto f = abre('I');
    EXPECT_FALSE(f->pnLocalizacaoLote2->isHidden());
    escolhe(f->seLote, kOrigem);
    // The room is picked after its lot, and the balance is then that of the lot in this room.
    escolhe(f->seSalaLote, 51);
    EXPECT_EQ(f->GetSaldo(), 20);
    f->daMovimentacao->SetData(QDate(2025, 5, 20));
    f->qtAnimais->SetValor(5);
    escolhe(f->seLote2, kDestino);
    EXPECT_TRUE(f->seSalaLote2->isEnabled());
    escolhe(f->seSalaLote2, 52);
    EXPECT_EQ(f->SaldoDestino, 7);
    EXPECT_EQ(f->lbSaldoDestino->text(), QStringLiteral("7 leitões"));
    captura(f.get(), QStringLiteral("transferencia_lotes_com_salas"));
    ASSERT_NO_THROW(f->Confirma()) << mensagens.join(QLatin1Char('|')).toStdString();
    const int saida = saidaTransferencia();
    // The exit row holds 51 as its own room and 52 as the other one; the entry row has 52 as its
    // own.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT cdSalaLote FROM emrMovAnimais WHERE cdMovAnimais = %1").arg(saida)), 51);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT cdSalaLote2 FROM emrMovAnimais WHERE cdMovAnimais = %1").arg(saida)), 52);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT cdSalaLote FROM emrMovAnimais WHERE cdMovAnimais2 = %1").arg(saida)), 52);
    // 7 already there plus 5 received gives 12, so the piglets joined the stock of the chosen
    // room.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT SUM(qtAnimais) FROM emrMovAnimais WHERE cdLote = 11 AND cdSalaLote = 52")), 12);
}

TEST_F(FormTransfLote, MesmoLoteNaOrigemENoDestinoRecusadoAntesDeGravar) {
    lote(kOrigem, 4, QDate(2025, 5, 1), 20);
    auto f = abre('I');
    preenche(*f, kOrigem, kOrigem, QDate(2025, 5, 20), 5);
    // Makes sure the form really accepted the same lot as destination; otherwise the refusal could
    // come from an empty field and prove nothing.
    ASSERT_EQ(f->PegaCodigoLoteDestino(), QString::number(kOrigem));
    mensagens.clear();
    EXPECT_THROW(f->Confirma(), EAbortSilencioso);
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("O lote de destino não pode ser igual ao lote de origem.")});
    // No row was written, so the check runs before the first insert and there is no half pair to
    // undo.
    EXPECT_EQ(conta(QStringLiteral("FROM emrMovAnimais WHERE flTipo = 'L'")), 0);
    EXPECT_EQ(situacao(kOrigem), QStringLiteral("4"));
}

TEST_F(FormTransfLote, AlteracaoParaDataAposASaidaDoDestinoDaFaseRecusada) {
    lote(kOrigem, 4, QDate(2025, 4, 1), 30);
    lote(kDestino, 4, QDate(2025, 4, 10), 10);
    grava('L', kOrigem, kDestino, QDate(2025, 4, 20), 5);
    const int saida = saidaTransferencia();
    // The destination had 10 and received 5, so selling 15 empties it and ends its stay in the
    // nursery on 01/05.
    grava('V', kDestino, 0, QDate(2025, 5, 1), 15);  // the destination leaves the nursery
    // The rest of the test depends on this date, so it stops here if the writer did not close the
    // history.
    ASSERT_EQ(valor(QStringLiteral("SELECT dtSaida FROM emrHistoricoLote WHERE cdLote = 11 AND cdFase = 4")).toDate(), QDate(2025, 5, 1));

    auto f = abre('A', saida);
    ASSERT_EQ(f->PegaCodigoLoteDestino(), QString::number(kDestino));
    EXPECT_FALSE(f->seLote2->isEnabled());
    // 05/05 falls after the destination left on 01/05, so the altered entry would put piglets in a
    // phase where the lot no longer was.
    f->daMovimentacao->SetData(QDate(2025, 5, 5));
    mensagens.clear();
    EXPECT_THROW(f->Confirma(), EAbortSilencioso);
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("A data informada está fora do período em que o lote \"L11\" esteve na fase.")});
    // The stored row keeps 20/04, which shows the refused alteration changed nothing.
    EXPECT_EQ(valor(QStringLiteral("SELECT dtMovimentacao FROM emrMovAnimais WHERE cdMovAnimais = %1").arg(saida)).toDate(),
              QDate(2025, 4, 20));
}

TEST_F(FormTransfLote, SaidaDoHospitalPropoeAIdadeDeEntradaDoDestino) {
    r.InsereLoteComDatas(-1, QStringLiteral("HOSPITAL"), QStringLiteral("H"));
    movimento(-1, 4, QStringLiteral("C"), QDate(2025, 5, 5), 6);
    r.InsereLoteComDatas(kDestino, QStringLiteral("L11"), QStringLiteral("4"));
    // Two entries of 20 piglets each, aged 28 and 32 days on arrival, average (28 + 32) / 2 = 30
    // days.
    for (const int idade : {28, 32}) {
        TMovimentoTeste m;
        m.lote = kDestino;
        m.fase = 4;
        m.tipo = QStringLiteral("C");
        m.data = QDate(2025, 5, 1);
        m.quantidade = 20;
        m.nascimento = m.data.addDays(-idade);
        r.InsereMovimento(m);
    }
    auto f = abre('I');
    escolhe(f->seLote, -1);
    EXPECT_FALSE(f->IdadeMedia->isHidden()) << "a hospital lot asks for the piglets' age";
    f->daMovimentacao->SetData(QDate(2025, 5, 20));
    f->qtAnimais->SetValor(3);
    escolhe(f->seLote2, kDestino);
    // The proposal is the age at entry. On 20/05 those piglets are 19 days older, so an age
    // reckoned for the transfer date would be 49.
    EXPECT_EQ(f->IdadeMedia->GetValorInteiro(), 30);
    ASSERT_NO_THROW(f->Confirma()) << mensagens.join(QLatin1Char('|')).toStdString();
    const int saida = saidaTransferencia();
    // 20/05 less the 30 days gives 20/04. The count of 2 covers the exit and the entry at once, as
    // both must carry the same birth date.
    EXPECT_EQ(conta(QStringLiteral("FROM emrMovAnimais WHERE (cdMovAnimais = %1 OR cdMovAnimais2 = %1) AND dtNascimento = '2025-04-20'")
                        .arg(saida)),
              2);

    // an ordinary origin hides the age again
    escolhe(f->seLote, kDestino);
    EXPECT_TRUE(f->IdadeMedia->isHidden());
}

TEST_F(FormTransfLote, ExclusaoComLeitoesJaVendidosPeloDestinoRecusada) {
    lote(kOrigem, 4, QDate(2025, 4, 1), 20);
    r.InsereLoteComDatas(kDestino, QStringLiteral("L11"), QStringLiteral("A"));
    grava('L', kOrigem, kDestino, QDate(2025, 4, 20), 5);
    const int saida = saidaTransferencia();
    // The destination had only the 5 piglets received, so its stock is now 0 and deleting the
    // transfer would leave it at -5.
    grava('V', kDestino, 0, QDate(2025, 4, 25), 5);
    auto f = abre('E', saida);
    mensagens.clear();
    EXPECT_THROW(f->Confirma(), EAbortSilencioso);
    // The whole text is compared, line breaks included; the date goes through FormataData, so it
    // follows the form's own format.
    const QString esperada = QStringLiteral("Você não pode excluir a \"Transferência entre Lotes\" feita em %1 porque os leitões já "
                                            "foram usados em movimentações seguintes do lote.\r\rVerifique a ficha do lote \"L11\" "
                                            "para ver todas as movimentações.")
                                 .arg(FormataData(true, QDate(2025, 4, 20)));
    EXPECT_EQ(mensagens, QStringList{esperada});
    // Both rows must survive the refusal, since removing one alone would unbalance the two lots.
    EXPECT_EQ(conta(QStringLiteral("FROM emrMovAnimais WHERE cdMovAnimais = %1 OR cdMovAnimais2 = %1").arg(saida)), 2);
}

TEST_F(FormTransfLote, ExclusaoSemUsoPosteriorApagaAsDuasLinhas) {
    lote(kOrigem, 4, QDate(2025, 4, 1), 20);
    r.InsereLoteComDatas(kDestino, QStringLiteral("L11"), QStringLiteral("A"));
    grava('L', kOrigem, kDestino, QDate(2025, 4, 20), 5);
    const int saida = saidaTransferencia();
    auto f = abre('E', saida);
    ASSERT_NO_THROW(f->Confirma()) << mensagens.join(QLatin1Char('|')).toStdString();
    // Exit and entry both have type L, so a count of 0 proves that the entry was deleted along
    // with the exit it points to.
    EXPECT_EQ(conta(QStringLiteral("FROM emrMovAnimais WHERE flTipo = 'L'")), 0);
}

TEST_F(FormTransfLote, PesoMedioComDuasCasasContraOsLimitesDaTela) {
    // Limits already stored for this screen and field are cleared, whatever their phase, so only
    // the row below can decide the result.
    r.Executa(QStringLiteral("DELETE FROM emrParamValidacao WHERE nmTela = 'fmrCadTransfLoteIAE' AND nmCampo = 'PesoMedio'"));
    r.Executa(QStringLiteral("INSERT INTO emrParamValidacao (cdParamValidacao, nmTela, cdFase, nmCampo, minPermitido, maxPermitido, "
                             "minAceitavel, maxAceitavel) VALUES (9460, 'fmrCadTransfLoteIAE', 4, 'PesoMedio', 5, 40, 8, 30)"));
    lote(kOrigem, 4, QDate(2025, 5, 1), 20);
    auto f = abre('I');
    escolhe(f->seLote, kOrigem);
    f->qtAnimais->SetValor(3);
    f->Peso->SetValor(40);
    // 40 / 3 = 13.333 kg is within the acceptable range of 8 to 30, so it passes, and the label
    // shows it cut to two decimals, 13.33.
    EXPECT_NO_THROW(f->PesoExit());
    EXPECT_EQ(f->lbPeso->text(), TfmrCadCompraVendaBaseIAE::TextoPesoMedio(13.33));
    f->Peso->SetValor(150);
    mensagens.clear();
    // 150 / 3 = 50 kg is above the permitted maximum of 40, so leaving the field is refused with a
    // single message.
    EXPECT_THROW(f->PesoExit(), EAbortSilencioso);
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(mensagens.first().contains(QStringLiteral("Peso médio dos leitões"))) << mensagens.first().toStdString();
}

}  // namespace

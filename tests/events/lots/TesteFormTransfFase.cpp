// Piglets passed on to the next phase or declassified, as the user records them: the pair of
// rows, the lot's situations and history, the birth date of the piglets moved (typed age of a
// hospital lot, else the lot's stock), and the deletion refused once the piglets moved on.
#include "LoteFormTeste.h"

#include "events/lots/TfmrCadTransfFaseIAE.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdMemo.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "support/NomeCaso.h"

#include <QLabel>

namespace {

using TForm = TfmrCadTransfFaseIAE;
// Expected rows below spell this id as a literal 10 and one refusal expects the lot name "L10", so
// a new value here means editing those strings as well.
constexpr int kLote = 10;
constexpr int kCausaDesclassificacao = 902;
constexpr int kDesclassificados = -2001;  // farm 1's declassified-piglet lot

class FormTransfFase : public TTesteFormLote {
protected:
    // Each test starts from a "C" farm with finishing. A test that needs another system calls
    // fases again before abre, because the title and fields it checks depend on those settings.
    void SetUp() override {
        TTesteFormLote::SetUp();
        fases(QStringLiteral("C"), true);
        // the fixed lot a new farm gets for its declassified piglets
        r.InsereLoteComDatas(kDesclassificados, QStringLiteral("DESCLASSIFICADOS"), QStringLiteral("7"));
        // The cause is flagged for piglets and not for finished pigs, so a test that declassifies
        // from phase 6 has to switch flTerminado on first.
        r.Executa(QStringLiteral("INSERT INTO emrCausa (cdCausa, nmCausa, flLeitao, flTerminado, flLeitaoLactante, flSituacao) "
                                 "VALUES (%1, 'REFUGO TESTE', 'S', 'N', 'N', 'A')")
                      .arg(kCausaDesclassificacao));
        // The link row reuses the cause's id as its own key, which is why %1 stands twice.
        r.Executa(QStringLiteral("INSERT INTO emrCausaOcorrencia (cdCausaOcorrencia, cdCausa, cdTipoOcorrencia) VALUES (%1, %1, 6)")
                      .arg(kCausaDesclassificacao));
    }
    // Nursery, and finishing unless the farm is a UPL that ends in the nursery.
    void fases(const QString& sps, bool terminacao) {
        // ContextoGranja is shared state outside the fixture, so every flag is written, including
        // those switched off. With pre-nursery and recria off, phase 4 is followed directly by
        // phase 6, or by nothing when terminacao is false.
        ContextoGranja.flSPS = sps;
        ContextoGranja.flPreCreche = QStringLiteral("N");
        ContextoGranja.flCreche = QStringLiteral("S");
        ContextoGranja.flRecria = QStringLiteral("N");
        ContextoGranja.flTerminacao = terminacao ? QStringLiteral("S") : QStringLiteral("N");
    }
    // A nursery lot that entered on 01/05 with its history row, as a purchase leaves it.
    void loteCreche(int cdLote, int quantidade) {
        lote(cdLote, 4, QDate(2025, 5, 1), quantidade);
        // The history key is the lot's id, so this can run once per lot in a test. dtSaida is left
        // out: the phase counts as open until a test expects the form to fill that date.
        r.Executa(QStringLiteral("INSERT INTO emrHistoricoLote (cdHistoricoLote, cdEmpresa, cdLote, cdFase, dtEntrada) "
                                 "VALUES (%1, 1, %1, 4, '2025-05-01')")
                      .arg(cdLote));
    }
    // fase is the origin phase the form works from. Modes 'A' and 'E' are given the id of the exit
    // row, never the entry row, while 'I' leaves it at 0.
    std::unique_ptr<TForm> abre(QChar modo, int fase, int cdMovAnimais = 0) {
        return abreMovimento<TForm>("TfmrCadTransfFaseIAE", modo, fase, cdMovAnimais);
    }
    void preenche(TForm& f, int cdLote, const QDate& data, int quantidade) {
        // The order matters: choosing the lot can preset the quantity from the balance, so the
        // typed quantity has to come afterwards or it would be overwritten. sai runs what happens
        // when the user leaves a field.
        escolhe(f.seLote, cdLote);
        f.daMovimentacao->SetData(data);
        sai(f.daMovimentacao);
        f.qtAnimais->SetValor(quantidade);
        sai(f.qtAnimais);
    }
    // The exit row of the newest transfer of the lot.
    int saida(int cdLote) {
        // The exit is the negative row of the pair and the highest id is the latest one. With no
        // transfer MAX gives NULL, which inteiro turns into 0, and the tests use that 0 to show
        // that nothing was written.
        return inteiro(QStringLiteral("SELECT MAX(cdMovAnimais) FROM emrMovAnimais WHERE flTipo = 'F' AND qtAnimais < 0 AND cdLote = %1")
                           .arg(cdLote));
    }
    QString linha(int cdMovAnimais) {
        // Packs a row into one string in the order quantity, phase, other phase, lot, other lot,
        // paired row. Each nullable column needs its COALESCE, since one NULL in a SQL
        // concatenation would make the whole string NULL. A plain transfer of 20 reads
        // "-20|4|6|10|-|-".
        return texto(QStringLiteral("SELECT qtAnimais || '|' || cdFase || '|' || COALESCE(CAST(cdRelacionado AS VARCHAR(12)), '-') || '|' || "
                                    "COALESCE(CAST(cdLote AS VARCHAR(12)), '-') || '|' || COALESCE(CAST(cdLote2 AS VARCHAR(12)), '-') || '|' || "
                                    "COALESCE(CAST(cdMovAnimais2 AS VARCHAR(12)), '-') FROM emrMovAnimais WHERE cdMovAnimais = %1")
                         .arg(cdMovAnimais));
    }
    int entrada(int cdSaida) {
        // The link runs one way: the entry row holds the exit's id in cdMovAnimais2, and the exit
        // row's own column stays NULL.
        return inteiro(QStringLiteral("SELECT cdMovAnimais FROM emrMovAnimais WHERE cdMovAnimais2 = %1").arg(cdSaida));
    }
    QString situacao(int cdLote) {
        // Two phases at once show as "4|6", and a lot in a single phase shows a dash in second
        // place.
        return texto(QStringLiteral("SELECT flSituacao || '|' || COALESCE(flSituacao2, '-') FROM emrLote WHERE cdLote = %1").arg(cdLote));
    }
    QDate historico(int cdLote, int fase, const char* coluna) {
        // coluna is pasted in as a column name and the callers here pass dtEntrada or dtSaida. A
        // NULL date comes back as an invalid QDate, so isValid tells an open phase from a closed
        // one.
        return valor(QStringLiteral("SELECT %1 FROM emrHistoricoLote WHERE cdLote = %2 AND cdFase = %3").arg(QLatin1String(coluna)).arg(cdLote).arg(fase))
            .toDate();
    }
};

TEST_F(FormTransfFase, TransferenciaParcialEDepoisORestoDaCrecheParaATerminacao) {
    // The stock goes 50 - 20 = 30 and then 30 - 30 = 0, so the test passes through both outcomes:
    // a lot split over two phases, and a lot that has left the nursery.
    loteCreche(kLote, 50);
    auto f = abre('I', 4);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Transferência entre Fases"));
    // Moving on to the next phase needs no cause, so the field stays out of sight; it shows when
    // the form declassifies.
    EXPECT_TRUE(f->seCausa->isHidden());
    escolhe(f->seLote, kLote);
    EXPECT_EQ(f->qtAnimais->GetValorInteiro(), 50);  // preset from the balance
    preenche(*f, kLote, QDate(2025, 5, 10), 20);
    ASSERT_NO_THROW(f->Confirma()) << mensagens.join(QLatin1Char('|')).toStdString();
    const int s1 = saida(kLote);
    // The lot stays the same on both sides of a phase transfer, so cdLote2 is empty and only the
    // two phases are swapped in the entry row.
    EXPECT_EQ(linha(s1), QStringLiteral("-20|4|6|10|-|-"));
    EXPECT_EQ(linha(entrada(s1)), QStringLiteral("20|6|4|10|-|%1").arg(s1));
    // 30 piglets are still in phase 4 and 20 are now in phase 6, so the lot holds both situations.
    EXPECT_EQ(situacao(kLote), QStringLiteral("4|6"));
    EXPECT_EQ(historico(kLote, 6, "dtEntrada"), QDate(2025, 5, 10));
    // The nursery's exit date waits for the last piglet; setting it on a partial transfer would
    // close the phase too early.
    EXPECT_FALSE(historico(kLote, 4, "dtSaida").isValid());

    // the form cleared itself and stays for the next transfer
    EXPECT_TRUE(f->seLote->text().isEmpty());
    // The same form object records again without being reopened, so nothing left from the first
    // transfer may leak into the second.
    preenche(*f, kLote, QDate(2025, 5, 12), 30);
    ASSERT_NO_THROW(f->Confirma()) << mensagens.join(QLatin1Char('|')).toStdString();
    // The nursery balance is now zero, so phase 6 moves up to the main situation and the second
    // one is emptied.
    EXPECT_EQ(situacao(kLote), QStringLiteral("6|-"));
    EXPECT_EQ(historico(kLote, 4, "dtSaida"), QDate(2025, 5, 12));
    // the herd screen is handed the exit row of the last transfer
    const int s2 = saida(kLote);
    // The code is read after the close, as the caller of the form would do.
    f->close();
    EXPECT_EQ(f->Codigo(), QString::number(s2));
}

TEST_F(FormTransfFase, DesclassificacaoNaUltimaFaseDeUmaUPL) {
    // With the nursery as the last phase there is nowhere to pass piglets on to, so the same form
    // opens as a declassification.
    fases(QStringLiteral("U"), false);
    loteCreche(kLote, 50);
    // A note is stored beforehand to prove that recording a declassification leaves the lot's own
    // Obs untouched.
    r.Executa(QStringLiteral("UPDATE emrLote SET Obs = 'VACINADO' WHERE cdLote = %1").arg(kLote));
    auto f = abre('I', 4);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Desclassificação de Leitão"));
    ASSERT_FALSE(f->seCausa->isHidden());
    escolhe(f->seLote, kLote);
    EXPECT_EQ(f->qtAnimais->GetValorInteiro(), 0);  // the last lot phase is not preset
    preenche(*f, kLote, QDate(2025, 5, 10), 5);
    // the cause is required
    mensagens.clear();
    EXPECT_THROW(f->Confirma(), EAbortSilencioso);
    // The refusal comes before any write, so saida finds no row and gives 0.
    EXPECT_EQ(saida(kLote), 0);
    // Only the cause is added here: the refused confirmation kept the lot, date and quantity, so
    // the user need not type them again.
    escolhe(f->seCausa, kCausaDesclassificacao);
    ASSERT_NO_THROW(f->Confirma()) << mensagens.join(QLatin1Char('|')).toStdString();
    const int s = saida(kLote);
    // Here the piglets do change lot, so cdLote2 names the declassified lot and the related phase
    // is 7. The entry row mirrors both pairs.
    EXPECT_EQ(linha(s), QStringLiteral("-5|4|7|10|%1|-").arg(kDesclassificados));
    EXPECT_EQ(linha(entrada(s)), QStringLiteral("5|7|4|%1|10|%2").arg(kDesclassificados).arg(s));
    // The cause is checked on the entry row, the side that belongs to the declassified lot.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT cdCausa FROM emrMovAnimais WHERE cdMovAnimais = %1").arg(entrada(s))), kCausaDesclassificacao);
    // 45 piglets remain in phase 4. The 5 in phase 7 belong to another lot, so this one gains no
    // second situation.
    EXPECT_EQ(situacao(kLote), QStringLiteral("4|-"));
    EXPECT_EQ(texto(QStringLiteral("SELECT Obs FROM emrLote WHERE cdLote = %1").arg(kLote)), QStringLiteral("VACINADO"));

    // the whole balance declassified closes the lot
    preenche(*f, kLote, QDate(2025, 5, 12), 45);
    escolhe(f->seCausa, kCausaDesclassificacao);
    ASSERT_NO_THROW(f->Confirma()) << mensagens.join(QLatin1Char('|')).toStdString();
    // 50 - 5 - 45 = 0 and the lot has stock in no other phase, so its situation becomes F.
    EXPECT_EQ(situacao(kLote), QStringLiteral("F|-"));
}

TEST_F(FormTransfFase, LoteHospitalTomaANascimentoDaIdadeDigitada) {
    // Set before the form is opened, along with a lot whose situation is H, so that the form
    // treats lot -1 as a hospital lot.
    ContextoGranja.flHospital = QStringLiteral("V");
    r.InsereLoteComDatas(-1, QStringLiteral("HOSPITAL"), QStringLiteral("H"));
    movimento(-1, 4, QStringLiteral("L"), QDate(2025, 5, 1), 10);
    auto f = abre('I', 4);
    escolhe(f->seLote, -1);
    // A hospital lot swaps the notes field for the average age.
    ASSERT_FALSE(f->IdadeMedia->isHidden());
    EXPECT_TRUE(f->obs->isHidden());
    preenche(*f, -1, QDate(2025, 5, 10), 4);
    // The birth date is counted back from the movement date: 10/05/2025 less 30 days is
    // 10/04/2025.
    f->IdadeMedia->SetValor(30);
    ASSERT_NO_THROW(f->Confirma()) << mensagens.join(QLatin1Char('|')).toStdString();
    const int s = saida(-1);
    // Stops here if nothing was saved, since saida would give 0 and the loop would then look up
    // rows that do not exist.
    ASSERT_GT(s, 0);
    // Exit and entry must carry the same birth date, or the piglets would change age on their way
    // to the next phase.
    for (int k : {s, entrada(s)})
        EXPECT_EQ(valor(QStringLiteral("SELECT dtNascimento FROM emrMovAnimais WHERE cdMovAnimais = %1").arg(k)).toDate(),
                  QDate(2025, 4, 10))
            << k;
}

TEST_F(FormTransfFase, LoteSemNascimentoNasEntradasRecusadoSemGravar) {
    loteCreche(kLote, 50);
    // The date normally comes from the lot's own entries. Clearing it on all of them leaves the
    // form nothing to work from.
    r.Executa(QStringLiteral("UPDATE emrMovAnimais SET dtNascimento = NULL WHERE cdLote = %1").arg(kLote));
    auto f = abre('I', 4);
    preenche(*f, kLote, QDate(2025, 5, 10), 20);
    mensagens.clear();
    EXPECT_THROW(f->Confirma(), EAbortSilencioso);
    // Comparing the whole list also proves that this was the only message shown.
    EXPECT_EQ(mensagens,
              QStringList{QStringLiteral("Não foi possível definir a data de nascimento dos animais. Operação não realizada.")});
    EXPECT_EQ(conta(QStringLiteral("FROM emrMovAnimais WHERE flTipo = 'F'")), 0);
    EXPECT_EQ(situacao(kLote), QStringLiteral("4|-"));
}

TEST_F(FormTransfFase, ExclusaoRecusadaQuandoOsLeitoesJaSairamDoDestino) {
    loteCreche(kLote, 50);
    {
        auto f = abre('I', 4);
        preenche(*f, kLote, QDate(2025, 5, 10), 20);
        ASSERT_NO_THROW(f->Confirma()) << mensagens.join(QLatin1Char('|')).toStdString();
    }
    const int s = saida(kLote);
    // Takes all 20 out of phase 6, leaving 20 - 20 = 0 there. Deleting the transfer now would
    // bring that stock to -20.
    movimento(kLote, 6, QStringLiteral("V"), QDate(2025, 5, 20), -20, QStringLiteral("N"));
    auto f = abre('E', 4, s);
    mensagens.clear();
    EXPECT_THROW(f->Confirma(), EAbortSilencioso);
    ASSERT_EQ(mensagens.size(), 1);
    // Only the start and the end of the message are checked, so the wording between them is free
    // to change.
    EXPECT_TRUE(mensagens[0].startsWith(QStringLiteral("Você não pode excluir a \"Transferência entre Fases\" feita em 10/05/25")))
        << mensagens[0].toStdString();
    EXPECT_TRUE(mensagens[0].endsWith(QStringLiteral("Verifique a ficha do lote \"L10\" para ver todas as movimentações.")))
        << mensagens[0].toStdString();
    // A refused deletion must keep the pair whole: one row without the other would create or lose
    // piglets.
    EXPECT_EQ(conta(QStringLiteral("FROM emrMovAnimais WHERE cdMovAnimais IN (%1, %2)").arg(s).arg(entrada(s))), 2);

    // without the sale the same transfer goes, both rows, and the lot is whole in the nursery
    r.Executa(QStringLiteral("DELETE FROM emrMovAnimais WHERE flTipo = 'V'"));
    // A fresh form is opened on the same exit row, because the first one was opened while the sale
    // still existed.
    auto g = abre('E', 4, s);
    ASSERT_NO_THROW(g->Confirma()) << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(conta(QStringLiteral("FROM emrMovAnimais WHERE flTipo = 'F'")), 0);
    // Deleting the pair also takes back the situation: phase 6 disappears and phase 4 stands alone
    // again.
    EXPECT_EQ(situacao(kLote), QStringLiteral("4|-"));
}

TEST_F(FormTransfFase, AlteracaoReescreveOsDoisLados) {
    loteCreche(kLote, 50);
    {
        auto f = abre('I', 4);
        preenche(*f, kLote, QDate(2025, 5, 10), 20);
        // Peso is the weight of the whole group; the label later shows the average, 500 / 20 = 25
        // kg.
        f->Peso->SetValor(500);
        ASSERT_NO_THROW(f->Confirma()) << mensagens.join(QLatin1Char('|')).toStdString();
    }
    const int s = saida(kLote);
    auto f = abre('A', 4, s);
    // The lot is locked when altering, so an alteration cannot move the pair to another lot.
    EXPECT_FALSE(f->seLote->isEnabled());
    EXPECT_EQ(f->qtAnimais->GetValorInteiro(), 20);
    EXPECT_DOUBLE_EQ(f->Peso->GetValor(), 500.0);
    EXPECT_EQ(f->lbPeso->text(), QStringLiteral("Peso médio: 25,000 Kg"));
    f->qtAnimais->SetValor(25);
    ASSERT_NO_THROW(f->Confirma()) << mensagens.join(QLatin1Char('|')).toStdString();
    // The same id is read again, so the rows must be updated in place and not replaced. The
    // quantity changes on both sides and 50 - 25 = 25 piglets keep phase 4 open.
    EXPECT_EQ(linha(s), QStringLiteral("-25|4|6|10|-|-"));
    EXPECT_EQ(linha(entrada(s)), QStringLiteral("25|6|4|10|-|%1").arg(s));
    EXPECT_EQ(situacao(kLote), QStringLiteral("4|6"));
}

TEST_F(FormTransfFase, PesoMedioForaDoPermitidoRecusado) {
    // Any limits already stored for this field and phase are removed first, so the row inserted
    // next is the only one that can apply.
    r.Executa(QStringLiteral("DELETE FROM emrParamValidacao WHERE nmTela = 'fmrCadTransfFaseIAE' AND nmCampo = 'PesoLeitao' AND cdFase = 4"));
    r.Executa(QStringLiteral("INSERT INTO emrParamValidacao (cdParamValidacao, nmTela, cdFase, nmCampo, minPermitido, maxPermitido, "
                             "minAceitavel, maxAceitavel) VALUES (9401, 'fmrCadTransfFaseIAE', 4, 'PesoLeitao', 5, 40, 15, 30)"));
    loteCreche(kLote, 50);
    auto f = abre('I', 4);
    preenche(*f, kLote, QDate(2025, 5, 10), 10);
    f->Peso->SetValor(500);  // 50 kg a piglet
    mensagens.clear();
    // The average is checked on leaving the weight field, without waiting for the confirmation:
    // 500 / 10 = 50 kg is above the permitted maximum of 40.
    EXPECT_THROW(sai(f->Peso), EAbortSilencioso);
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(mensagens[0].contains(QStringLiteral("Peso médio dos leitões"))) << mensagens[0].toStdString();
    // 250 / 10 = 25 kg falls inside both the permitted range of 5 to 40 and the acceptable one of
    // 15 to 30, so no exception is raised.
    f->Peso->SetValor(250);
    mensagens.clear();
    EXPECT_NO_THROW(sai(f->Peso));
    EXPECT_EQ(f->lbPeso->text(), QStringLiteral("Peso médio: 25,000 Kg"));
}

TEST_F(FormTransfFase, DesclassificacaoComLocalizacaoFixaASalaDosDesclassificados) {
    fases(QStringLiteral("U"), false);
    ContextoGranja.flLocalizacao = QStringLiteral("A");
    r.InsereSala(501, 4);
    // The room for declassified piglets has the same id as their lot, so one constant serves for
    // both in the checks below.
    r.InsereSala(kDesclassificados, 7);
    r.InsereLoteComDatas(kLote, QStringLiteral("L10"), QStringLiteral("4"));
    // The movement is built by hand because the piglets must stand in a room, which the shorter
    // lot helper is not given.
    TMovimentoTeste m;
    m.lote = kLote, m.fase = 4, m.tipo = QStringLiteral("C"), m.data = QDate(2025, 5, 1), m.quantidade = 30;
    m.nascimento = QDate(2025, 3, 20), m.sala = 501;
    r.InsereMovimento(m);
    auto f = abre('I', 4);
    ASSERT_FALSE(f->pnLocalizacaoLote2->isHidden());
    // The destination room is already filled in before any lot is chosen, and it is locked, so the
    // user cannot send the piglets elsewhere.
    EXPECT_EQ(f->PegaCodigoSalaDestino(), QString::number(kDesclassificados));
    EXPECT_FALSE(f->seSalaLote2->isEnabled());
    preenche(*f, kLote, QDate(2025, 5, 10), 6);
    escolhe(f->seCausa, kCausaDesclassificacao);
    f->Peso->SetValor(48);
    sai(f->Peso);
    // The test never picks an origin room: the form found 501, the only room where the lot has
    // piglets.
    EXPECT_EQ(f->PegaCodigoSalaLote(false), QStringLiteral("501"));
    captura(f.get(), QStringLiteral("desclassificacao_leitao"));
    ASSERT_NO_THROW(f->Confirma()) << mensagens.join(QLatin1Char('|')).toStdString();
    const int s = saida(kLote);
    // Rooms are mirrored like lots: the exit row names the declassified room as the other side,
    // and the entry row has it as its own, with 501 as the other side.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT cdSalaLote2 FROM emrMovAnimais WHERE cdMovAnimais = %1").arg(s)), kDesclassificados);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT cdSalaLote FROM emrMovAnimais WHERE cdMovAnimais = %1").arg(entrada(s))), kDesclassificados);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT cdSalaLote2 FROM emrMovAnimais WHERE cdMovAnimais = %1").arg(entrada(s))), 501);
}

TEST_F(FormTransfFase, DesclassificacaoNaMaternidadeDeUmaGranjaDeDesmameSegregado) {
    fases(QStringLiteral("D"), false);
    // Suckling piglets need a cause of their own kind, so this one has only flLeitaoLactante
    // switched on, unlike the fixture's cause.
    r.Executa(QStringLiteral("INSERT INTO emrCausa (cdCausa, nmCausa, flLeitao, flTerminado, flLeitaoLactante, flSituacao) "
                             "VALUES (903, 'REFUGO LACTANTE', 'N', 'N', 'S', 'A')"));
    r.Executa(QStringLiteral("INSERT INTO emrCausaOcorrencia (cdCausaOcorrencia, cdCausa, cdTipoOcorrencia) VALUES (903, 903, 6)"));
    // a maternity lot of the segregated farm: its piglets are kept in phase 0
    r.InsereLoteComDatas(kLote, QStringLiteral("L10"), QStringLiteral("2"));
    TMovimentoTeste m;
    m.lote = kLote, m.fase = 0, m.tipo = QStringLiteral("D"), m.data = QDate(2025, 5, 1), m.quantidade = 10;
    m.nascimento = QDate(2025, 4, 28);
    r.InsereMovimento(m);
    // The form is opened for phase 2 but works on phase 0, where the stock is kept. The rows it
    // writes therefore carry 0, while the lot's situation remains 2.
    auto f = abre('I', 2);
    EXPECT_TRUE(f->Desclassificacao);
    EXPECT_EQ(f->cdFase, 0);
    preenche(*f, kLote, QDate(2025, 5, 10), 3);
    escolhe(f->seCausa, 903);
    ASSERT_NO_THROW(f->Confirma()) << mensagens.join(QLatin1Char('|')).toStdString();
    const int s = saida(kLote);
    EXPECT_EQ(linha(s), QStringLiteral("-3|0|7|10|%1|-").arg(kDesclassificados));
    EXPECT_EQ(linha(entrada(s)), QStringLiteral("3|7|0|%1|10|%2").arg(kDesclassificados).arg(s));
    EXPECT_EQ(situacao(kLote), QStringLiteral("2|-"));  // piglets left in maternity
    preenche(*f, kLote, QDate(2025, 5, 12), 7);
    escolhe(f->seCausa, 903);
    ASSERT_NO_THROW(f->Confirma()) << mensagens.join(QLatin1Char('|')).toStdString();
    // 10 - 3 - 7 = 0, so the lot closes even though its situation and its stock use different
    // phase numbers.
    EXPECT_EQ(situacao(kLote), QStringLiteral("F|-"));
}

// Declassification through the form on every production system, from the phase the hub
// offers it in: the piglets always enter the farm's declassified lot in phase 7, also where
// another phase follows (a segregated-weaning farm's nursery) or none does (a farm ending at
// the nursery), and the origin lot keeps the rest in its phase.
struct CasoDesclassificacao {
    // Free text with spaces; NomeCaso turns it into a name that GoogleTest accepts.
    const char* nome;
    const char* sistema;
    bool terminacao;
    // Both the phase that holds the lot's stock and the one the form is opened in.
    int fase;
};
// GoogleTest finds this by argument lookup, so it has to stay in the struct's namespace. Without
// it a failed case would be printed as raw bytes.
void PrintTo(const CasoDesclassificacao& c, std::ostream* os) { *os << c.nome; }

// Inheriting the fixture gives every case the declassified lot and the cause before its own farm
// settings replace the default ones.
class FormDesclassificacao : public FormTransfFase, public ::testing::WithParamInterface<CasoDesclassificacao> {};

TEST_P(FormDesclassificacao, LeitoesVaoParaOLoteDeDesclassificadosNaFase7) {
    const CasoDesclassificacao& c = GetParam();
    fases(QLatin1String(c.sistema), c.terminacao);
    // finished pigs are declassified with a cause of their own kind
    if (c.fase == 6) r.Executa(QStringLiteral("UPDATE emrCausa SET flTerminado = 'S' WHERE cdCausa = %1").arg(kCausaDesclassificacao));
    lote(kLote, c.fase, QDate(2025, 5, 1), 50);
    r.Executa(QStringLiteral("INSERT INTO emrHistoricoLote (cdHistoricoLote, cdEmpresa, cdLote, cdFase, dtEntrada) VALUES (%1, 1, %1, %2, '2025-05-01')")
                  .arg(kLote)
                  .arg(c.fase));
    auto f = abre('I', c.fase);
    // Checked first, because a form opened as a plain transfer would make every later check fail
    // for a misleading reason.
    ASSERT_TRUE(f->Desclassificacao);
    preenche(*f, kLote, QDate(2025, 5, 10), 5);
    escolhe(f->seCausa, kCausaDesclassificacao);
    ASSERT_NO_THROW(f->Confirma()) << mensagens.join(QLatin1Char('|')).toStdString();
    const int s = saida(kLote);
    EXPECT_EQ(linha(s), QStringLiteral("-5|%1|7|10|%2|-").arg(c.fase).arg(kDesclassificados));
    EXPECT_EQ(linha(entrada(s)), QStringLiteral("5|7|%1|%2|10|%3").arg(c.fase).arg(kDesclassificados).arg(s));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT SUM(qtAnimais) FROM emrMovAnimais WHERE cdLote = %1").arg(kLote)), 45);
    // The same 45 as the total over all phases, which shows that no piglets of the origin lot were
    // booked into another phase.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT SUM(qtAnimais) FROM emrMovAnimais WHERE cdLote = %1 AND cdFase = %2").arg(kLote).arg(c.fase)), 45);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT SUM(qtAnimais) FROM emrMovAnimais WHERE cdLote = %1 AND cdFase = 7").arg(kDesclassificados)), 5);
}

// A case in phase 6 also needs terminacao set to true, otherwise the farm would not have the phase
// that the form is opened in.
INSTANTIATE_TEST_SUITE_P(Sistemas, FormDesclassificacao,
                         ::testing::Values(CasoDesclassificacao{"ciclo completo que termina na creche", "C", false, 4},
                                           CasoDesclassificacao{"ciclo completo na terminacao", "C", true, 6},
                                           CasoDesclassificacao{"desmame segregado na creche", "D", true, 4},
                                           CasoDesclassificacao{"crechario", "H", false, 4},
                                           CasoDesclassificacao{"unidade que termina na creche", "U", false, 4},
                                           CasoDesclassificacao{"terminador", "T", true, 6}),
                         [](const auto& info) { return NomeCaso(info.param.nome); });

}  // namespace

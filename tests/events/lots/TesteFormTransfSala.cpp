// Piglets of a lot moved between rooms of the phase, as the user records them: the same
// room refused at confirm before anything is written, the rows of a room change with the
// lot's situation untouched, and the alteration and delete that would leave the destination
// room's stock below zero.
#include "LoteFormTeste.h"

#include "core/herd/DatasRebanho.h"
#include "data/herd/mrCustomSQL.h"
#include "events/lots/TfmrCadTransfSalaIAE.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdSearch.h"

#include <QLabel>

namespace {

using TForm = TfmrCadTransfSalaIAE;
// The queries on the lot's situation spell its code as the literal 10, so a change of kLote has to
// reach them too.
constexpr int kLote = 10, kSala1 = 51, kSala2 = 52;

// Starting stock for the tests here: 20 piglets of lot L10 stand in room 51 from 1 May and room 52
// is empty. A test then either drives the form or writes rows with grava and opens the form on
// them.
class FormTransfSala : public TTesteFormLote {
protected:
    // The base SetUp runs first, since everything after it writes through r or changes the farm
    // context.
    void SetUp() override {
        TTesteFormLote::SetUp();
        // Set before a form exists, so that each form opened by abre is created under this value.
        ContextoGranja.flLocalizacao = QStringLiteral("L");
        r.InsereSala(kSala1, 4);
        r.InsereSala(kSala2, 4);
        r.InsereLoteComDatas(kLote, QStringLiteral("L10"), QStringLiteral("4"));
        // One entry of 20 in room 51. This is the balance the form proposes later, and its birth
        // date is the same 1 April that grava puts on the rows it writes.
        TMovimentoTeste m;
        m.lote = kLote;
        m.fase = 4;
        m.tipo = QStringLiteral("C");
        m.data = QDate(2025, 5, 1);
        m.quantidade = 20;
        m.nascimento = QDate(2025, 4, 1);
        m.sala = kSala1;
        r.InsereMovimento(m);
    }
    // The code stays 0 for an inclusion; the alteration and delete tests pass the outgoing row of
    // a stored change.
    std::unique_ptr<TForm> abre(QChar modo, int cdMovAnimais = 0) {
        return abreMovimento<TForm>("TfmrCadTransfSalaIAE", modo, 4, cdMovAnimais);
    }
    // Inserts straight through the SQL layer, without the form and its confirm checks, so a test
    // can set up a history quickly. The quantity is passed as a positive number for 'S' and 'V'
    // alike.
    qint64 grava(QChar tipo, int sala, int sala2, const QDate& data, int quantidade) {
        TMovimentoAnimais m;
        m.flTipo = QString(tipo);
        m.cdLote = QString::number(kLote);
        // A room change keeps the piglets in their lot, so the lot is also its own counterpart; a
        // sale leaves cdLote2 unset.
        if (tipo == QLatin1Char('S')) m.cdLote2 = m.cdLote;
        m.cdFase = QStringLiteral("4");
        m.qtAnimais = quantidade;
        m.dtMovimentacao = data;
        m.dtNascimento = QDate(2025, 4, 1);
        m.cdSalaLote = QString::number(sala);
        // Room 0 means there is no second room, and the field stays unset.
        if (sala2) m.cdSalaLote2 = QString::number(sala2);
        TvdQuery q(&r.Conexao());
        return mrSQLFirebird.InsereMovimentoAnimais(q, m);
    }
    // Both rows of a room change are of type 'S', so the negative quantity is what tells the
    // outgoing one apart. MAX picks the latest change; over no rows it gives null, hence the check
    // for a code above 0 after a form save.
    int saidaMudanca() {
        return inteiro(QStringLiteral("SELECT MAX(cdMovAnimais) FROM emrMovAnimais WHERE flTipo = 'S' AND qtAnimais < 0"));
    }
    // A room change of the whole room 51 into room 52 on 10/05, then all 20 sold from room 52 on 15/05.
    int mudancaComVendaNoDestino() {
        grava('S', kSala1, kSala2, QDate(2025, 5, 10), 20);
        const int saida = saidaMudanca();
        // Room 52 gets 20 on 10 May and loses 20 on 15 May, ending at 0. Without the change, or
        // with it dated after the 15th, the room would stand at 0 - 20 = -20 on the day of the
        // sale.
        grava('V', kSala2, 0, QDate(2025, 5, 15), 20);
        return saida;
    }
    // Builds the expected refusal. The date is the stored one of the change, not the one being
    // typed, and the lot name L10 is fixed in the text, so it must match the name given in SetUp.
    static QString recusa(const char* operacao, const QDate& data) {
        return QStringLiteral("Você não pode %1 a \"Alteração de Localização\" feita em %2 porque os leitões já foram usados em "
                              "movimentações seguintes do lote.\r\rVerifique a ficha do lote \"L10\" para ver todas as movimentações.")
            .arg(QLatin1String(operacao), FormataData(true, data));
    }
};

TEST_F(FormTransfSala, MesmaLocalizacaoRecusadaAoConfirmarSemGravar) {
    auto f = abre('I');
    escolhe(f->seLote, kLote);
    escolhe(f->seSalaLote, kSala1);
    f->daMovimentacao->SetData(QDate(2025, 5, 20));
    escolhe(f->seSalaLote2, kSala1);
    // Cleared after the fields are filled, so that the list compared below holds just what the
    // confirm raises.
    mensagens.clear();
    // This refusal shows its message and returns without an exception, unlike the stock refusals
    // further down, which end in EAbortSilencioso.
    EXPECT_NO_THROW(f->btConfirmarClick());
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("A localização de destino, deve ser diferente da localização atual do lote.")});
    EXPECT_EQ(conta(QStringLiteral("FROM emrMovAnimais WHERE flTipo = 'S'")), 0);
}

TEST_F(FormTransfSala, MudancaDaSalaTodaGravaAsDuasLinhasENaoMexeNaSituacao) {
    auto f = abre('I');
    escolhe(f->seLote, kLote);
    escolhe(f->seSalaLote, kSala1);
    EXPECT_EQ(f->qtAnimais->GetValorInteiro(), 20) << "the room's balance is proposed";
    f->daMovimentacao->SetData(QDate(2025, 5, 20));
    escolhe(f->seSalaLote2, kSala2);
    captura(f.get(), QStringLiteral("alteracao_localizacao"));
    ASSERT_NO_THROW(f->btConfirmarClick()) << mensagens.join(QLatin1Char('|')).toStdString();
    const int saida = saidaMudanca();
    // Fatal on failure, because the queries below are built from this code.
    ASSERT_GT(saida, 0) << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(f->Codigo(), QString::number(saida));
    const QString s = QStringLiteral("FROM emrMovAnimais WHERE cdMovAnimais = %1").arg(saida);
    // The incoming row is reached through its link back to the outgoing one, so a missing link
    // fails these checks as well.
    const QString e = QStringLiteral("FROM emrMovAnimais WHERE cdMovAnimais2 = %1").arg(saida);
    // The pair must cancel out, -20 and +20, with the two rooms mirrored: 51 to 52 on one row, 52
    // and 51 on the other.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT qtAnimais ") + s), -20);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT cdSalaLote ") + s), kSala1);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT cdSalaLote2 ") + s), kSala2);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT qtAnimais ") + e), 20);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT cdSalaLote ") + e), kSala2);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT cdSalaLote2 ") + e), kSala1);
    for (const QString& linha : {s, e}) {
        EXPECT_EQ(inteiro(QStringLiteral("SELECT cdLote ") + linha), kLote);
        EXPECT_EQ(inteiro(QStringLiteral("SELECT cdLote2 ") + linha), kLote);
        EXPECT_EQ(inteiro(QStringLiteral("SELECT cdFase ") + linha), 4);
        EXPECT_FALSE(valor(QStringLiteral("SELECT cdRelacionado ") + linha).isValid());
    }
    EXPECT_EQ(texto(QStringLiteral("SELECT flSituacao FROM emrLote WHERE cdLote = 10")), QStringLiteral("4"));
}

TEST_F(FormTransfSala, AlteracaoParaDepoisDaVendaNoDestinoRecusada) {
    const int saida = mudancaComVendaNoDestino();
    auto f = abre('A', saida);
    // The destination room cannot be altered; this test moves just the date.
    EXPECT_FALSE(f->seSalaLote2->isEnabled());
    // Moving the arrival from the 10th to the 20th puts it after the sale of the 15th, which would
    // then draw 20 from an empty room.
    f->daMovimentacao->SetData(QDate(2025, 5, 20));
    mensagens.clear();
    EXPECT_THROW(f->btConfirmarClick(), EAbortSilencioso);
    EXPECT_EQ(mensagens, QStringList{recusa("alterar", QDate(2025, 5, 10))});
    // Read back from the database, since the form still holds the refused date.
    EXPECT_EQ(valor(QStringLiteral("SELECT dtMovimentacao FROM emrMovAnimais WHERE cdMovAnimais = %1").arg(saida)).toDate(),
              QDate(2025, 5, 10));
}

TEST_F(FormTransfSala, ExclusaoComLeitoesJaVendidosDoDestinoRecusada) {
    const int saida = mudancaComVendaNoDestino();
    auto f = abre('E', saida);
    mensagens.clear();
    EXPECT_THROW(f->btConfirmarClick(), EAbortSilencioso);
    EXPECT_EQ(mensagens, QStringList{recusa("excluir", QDate(2025, 5, 10))});
    // The single arg call fills both %1 marks, so the count covers the outgoing row by its code
    // and the incoming one by its link: 2 when neither was deleted.
    EXPECT_EQ(conta(QStringLiteral("FROM emrMovAnimais WHERE cdMovAnimais = %1 OR cdMovAnimais2 = %1").arg(saida)), 2);
}

// Nothing leaves room 52 after the change here, so undoing it just returns the 20 piglets to room
// 51, and the delete must take both rows.
TEST_F(FormTransfSala, ExclusaoSemUsoPosteriorApagaAsDuasLinhasEMantemASituacao) {
    grava('S', kSala1, kSala2, QDate(2025, 5, 10), 20);
    const int saida = saidaMudanca();
    auto f = abre('E', saida);
    ASSERT_NO_THROW(f->btConfirmarClick()) << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(conta(QStringLiteral("FROM emrMovAnimais WHERE flTipo = 'S'")), 0);
    EXPECT_EQ(texto(QStringLiteral("SELECT flSituacao FROM emrLote WHERE cdLote = 10")), QStringLiteral("4"));
}

}  // namespace

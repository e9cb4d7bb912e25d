// The piglet-death window on the herd fixture: opened from the herd management screen and as
// it hands the form over, used as a user would, with the rows read back.
#include "MaternidadeFormTeste.h"

#include "core/text/MensagensMr.h"
#include "core/util/Excecoes.h"
#include "events/hub/TfmrManejo.h"
#include "tests/events/hub/ManejoTeste.h"
#include "support/RestauraAplicacao.h"
#include "ui/main/fmrMenu.h"
#include "events/sows/TfmrCadMorteMaternidadeIAE.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdTime.h"
#include "ui/controls/TvdTreeView.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>

namespace {

using TForm = TfmrCadMorteMaternidadeIAE;

// Takes the piglet-death form through insertion, alteration and deletion, and checks the balance
// it allows and the row it writes in emrMovAnimais. ninhada builds a litter, abreInclusao or
// abreMorte opens the form, preenche enters the data, and condicaoMortes finds the resulting
// deaths. The balance rules are the core: the quantity must fit what is on the litter now and must
// not make a later day negative. Two tests open the form another way, one through the hub's button
// and one built step by step with a fixed sow.
class FormMorteMaternidade : public TTesteFormMaternidade {
protected:
    static constexpr int kCausa = 14;  // ESMAGAMENTO, a piglet death cause
    const QDate kParto{2025, 5, 1};

    std::unique_ptr<TForm> abreInclusao() { return Abre<TForm>("TfmrCadMorteMaternidadeIAE", 'I'); }
    // The hub's list of maternity deaths positioned on the death.
    std::unique_ptr<TForm> abreMorte(QChar modo, int cdMovAnimais) {
        // A death points to the farrowing through cdRelacionado and holds no sow here, so the join
        // supplies her key as cdAnimal, next to the movement's own columns.
        const QString sql = QStringLiteral("SELECT MV.*, P.cdMatriz AS cdAnimal FROM emrMovAnimais MV "
                                           "JOIN emrParto P ON P.cdParto = MV.cdRelacionado WHERE MV.cdMovAnimais = %1")
                                .arg(cdMovAnimais);
        return Abre<TForm>("TfmrCadMorteMaternidadeIAE", modo, sql);
    }
    // The user's steps: the sow typed and left, the date, the quantity and the cause.
    void preenche(TForm& f, const QString& matriz, const QDate& data, int quantidade) {
        // An empty identification leaves the sow alone, which is needed when the form was opened
        // with her already fixed.
        if (!matriz.isEmpty()) {
            f.seMatriz->setText(matriz);
            f.seMatriz->ExecutaLookup(matriz);
        }
        // The sow has to be chosen before this, since the date is checked against her farrowing.
        // The check runs on leaving the field, so a refused date throws at sai and the quantity
        // and cause are never filled in.
        f.daMovimentacao->SetData(data);
        sai(f.daMovimentacao);
        f.qtAnimais->SetValor(quantidade);
        f.seCausa->PesquisaCodigo(QString::number(kCausa));
    }
    QString condicaoMortes(int parto) {
        // Tail shared by the queries below: callers put their own SELECT list before it. Without
        // the type and phase, other movements tied to the same farrowing could be counted as
        // deaths.
        return QStringLiteral(" FROM emrMovAnimais WHERE flTipo = 'O' AND cdFase = 2 AND cdRelacionado = %1").arg(parto);
    }
    int mortes(int parto) { return inteiro(QStringLiteral("SELECT COUNT(*)") + condicaoMortes(parto)); }
};

TEST_F(FormMorteMaternidade, AbreDoManejoEGravaAMorteLigadaAoParto) {
    const TNinhada n = ninhada(QStringLiteral("ML1"), kParto, 11);
    TRestauraAplicacao volta;
    // The hub is opened without being handed a connection, so the application-wide one is pointed
    // at the test database first. volta is declared before the hub and is therefore destroyed
    // after it.
    vdAplicacao.SetADOConnection(&r.Conexao());
    auto manejo = ManejoTeste::Abre(2, 33);
    TfmrManejo& hub = *manejo;
    ASSERT_EQ(hub.FormCadastroAtual(), QStringLiteral("fmrCadMorteMaternidadeIAE"));

    // Filled while the form is open and checked after it has closed, when its label can no longer
    // be read.
    QString saldo;
    // The hub's own button opens the form, so the steps run in a callback meanwhile. The result
    // tells whether a form of this type came up at all; without that check a callback that never
    // ran would pass unnoticed.
    const bool aberto = ManejoTeste::AoAbrir<TForm>(hub.spIncluir, [&](TForm& form) {
        auto* f = &form;
        EXPECT_EQ(f->Operacao(), QLatin1Char('I'));
        EXPECT_EQ(f->cdFase, 2);
        preenche(*f, n.id, QDate(2025, 5, 10), 2);
        EXPECT_EQ(f->lbSaldo->text(), QStringLiteral("11 leitões"));
        EXPECT_NO_THROW(f->btConfirmarClick());
        // the form stays open for the next death; the sow chosen again shows what is left
        f->seMatriz->setText(n.id);
        f->seMatriz->ExecutaLookup(n.id);
        // 11 piglets less the 2 just written give 9. Choosing the sow again is what reloads the
        // balance.
        saldo = f->lbSaldo->text();
        captura(f, QStringLiteral("morte_maternidade"));
        f->close();
    });
    ASSERT_TRUE(aberto) << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(mensagens.contains(MensagemFuncaoIndisponivel()));
    EXPECT_EQ(saldo, QStringLiteral("9 leitões"));
    ASSERT_EQ(mortes(n.parto), 1);
    const QString w = condicaoMortes(n.parto);
    // Deaths are stored as a negative quantity: 2 typed becomes -2 in the row.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT qtAnimais") + w), -2);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT cdCausa") + w), kCausa);
    EXPECT_EQ(valor(QStringLiteral("SELECT dtMovimentacao") + w).toDate(), QDate(2025, 5, 10));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT cdEmpresa") + w), 1);
    // Nine piglets remain, so the death must not change the sow's lactating state.
    EXPECT_EQ(texto(QStringLiteral("SELECT flEstadoReprodutivo FROM emrMatriz WHERE cdMatriz = %1").arg(n.matriz)), QStringLiteral("L"));
}

TEST_F(FormMorteMaternidade, QuantidadeAcimaDoSaldoERecusada) {
    const TNinhada n = ninhada(QStringLiteral("ML2"), kParto, 11);
    auto f = abreInclusao();
    // 12 is one more than the 11 on the litter, the smallest quantity that must be refused.
    preenche(*f, n.id, QDate(2025, 5, 10), 12);
    mensagens.clear();
    EXPECT_THROW(f->btConfirmarClick(), EAbortSilencioso);
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("A quantidade deve ser menor ou igual ao saldo da matriz \"ML2\" (11 leitões).")});
    EXPECT_EQ(mortes(n.parto), 0);
}

TEST_F(FormMorteMaternidade, AlteracaoComAMesmaQuantidadePassa) {
    const TNinhada n = ninhada(QStringLiteral("ML3"), kParto, 5);
    // 5 born and 5 dead leave a balance of 0, so comparing the quantity with the balance alone
    // would refuse even an unchanged record.
    const int k = r.InsereMorteLeitao(n.parto, QDate(2025, 5, 3), 5);
    // The helper takes no cause, so one is written here for the form to load with the record.
    r.Executa(QStringLiteral("UPDATE emrMovAnimais SET cdCausa = %1 WHERE cdMovAnimais = %2").arg(kCausa).arg(k));
    auto f = abreMorte('A', k);
    EXPECT_FALSE(f->seMatriz->isEnabled());
    EXPECT_EQ(f->qtAnimais->GetValorInteiro(), 5);
    // nothing is left on the litter, yet the death's own piglets may be written again
    EXPECT_EQ(f->HistoricoLactante.Saldo, 0);
    // The balance of 0 plus the 5 piglets of the death being altered.
    EXPECT_EQ(f->HistoricoLactante.SaldoDisponivel, 5);
    f->daMovimentacao->SetData(QDate(2025, 5, 4));
    // the litter ends without piglets: the user keeps the sow lactating
    int perguntas = 0;
    // Answers the window's question in the user's place, so Confirma does not stop to wait. The
    // counter shows it was asked exactly once, and the identification that it concerned this sow.
    f->PerguntaSemLeitoes = [&](const QString& id, int& opcao, bool) {
        ++perguntas;
        EXPECT_EQ(id, n.id);
        opcao = 0;
        return 6;
    };
    EXPECT_NO_THROW(f->Confirma()) << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(perguntas, 1);
    EXPECT_EQ(texto(QStringLiteral("SELECT flEstadoReprodutivo FROM emrMatriz WHERE cdMatriz = %1").arg(n.matriz)), QStringLiteral("L"));
    EXPECT_EQ(valor(QStringLiteral("SELECT dtMovimentacao FROM emrMovAnimais WHERE cdMovAnimais = %1").arg(k)).toDate(), QDate(2025, 5, 4));
    // The quantity is still -5 under the same key, so the alteration neither doubled it nor turned
    // its sign.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT qtAnimais FROM emrMovAnimais WHERE cdMovAnimais = %1").arg(k)), -5);
}

TEST_F(FormMorteMaternidade, DiaAnteriorNegativoERecusadoENadaEGravado) {
    // 11 born on 01/05, all 11 given away on 05/05, 3 received on 10/05: 3 on the litter today,
    // but a death of 2 on 03/05 leaves 05/05 at -2
    const TNinhada n = ninhada(QStringLiteral("ML4"), kParto, 11);
    const TNinhada outra = ninhada(QStringLiteral("ML5"), kParto, 8);
    // The first farrowing gives and the second receives, so this line takes all 11 away and the
    // next one brings 3 back.
    r.InsereMovMaternidade(n.parto, outra.parto, QDate(2025, 5, 5), 11);
    r.InsereMovMaternidade(outra.parto, n.parto, QDate(2025, 5, 10), 3);
    auto f = abreInclusao();
    preenche(*f, n.id, QDate(2025, 5, 3), 2);
    // 2 fits within today's 3, so the simple balance check lets it pass. The refusal below can
    // only come from following the days: 9 on 03/05, -2 on 05/05, 1 on 10/05.
    EXPECT_EQ(f->HistoricoLactante.SaldoDisponivel, 3);
    mensagens.clear();
    EXPECT_THROW(f->btConfirmarClick(), EAbortSilencioso);
    ASSERT_EQ(mensagens.size(), 1);
    // Only the start and the end of the message are compared; the part between them is left open.
    EXPECT_TRUE(mensagens.first().startsWith(QStringLiteral("Essa quantidade de animais (2) não está disponível em ")))
        << mensagens.first().toStdString();
    EXPECT_TRUE(mensagens.first().endsWith(QStringLiteral("para a operação de Morte de Leitão.")));
    EXPECT_EQ(mortes(n.parto), 0);
}

TEST_F(FormMorteMaternidade, SemFuncionarioEHoraNaoGravaNenhumDosDois) {
    const TNinhada n = ninhada(QStringLiteral("ML6"), kParto, 10);
    int alturaCheia = 0;
    {
        // The flag is set before each form is opened, in both directions, so the test does not
        // rely on its default. The inner block destroys the first form before the flag changes.
        ContextoGranja.DefineFlag(QStringLiteral("flFuncHora"), QStringLiteral("S"));
        auto cheio = abreInclusao();
        alturaCheia = cheio->height();
        EXPECT_FALSE(cheio->Hora->isHidden());
    }
    ContextoGranja.DefineFlag(QStringLiteral("flFuncHora"), QStringLiteral("N"));
    auto f = abreInclusao();
    // With the employee and the hour hidden, the window must give back exactly 55 pixels of
    // height.
    EXPECT_EQ(alturaCheia - f->height(), 55);
    EXPECT_TRUE(f->seFuncionario->isHidden());
    EXPECT_TRUE(f->Hora->isHidden());
    preenche(*f, n.id, QDate(2025, 5, 10), 1);
    // what the hidden hour holds never reaches the row
    f->Hora->SetHora(QTime(10, 30));
    ASSERT_NO_THROW(f->btConfirmarClick()) << mensagens.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(mortes(n.parto), 1);
    // Both columns must be NULL, not a 0 or a midnight that would read as real data.
    EXPECT_TRUE(valor(QStringLiteral("SELECT cdFuncionario") + condicaoMortes(n.parto)).isNull());
    EXPECT_TRUE(valor(QStringLiteral("SELECT Hora") + condicaoMortes(n.parto)).isNull());
}

TEST_F(FormMorteMaternidade, NinhadaDesmamadaSoDeixaMudarCausa) {
    const TNinhada n = ninhada(QStringLiteral("ML7"), kParto, 6);
    const int k = r.InsereMorteLeitao(n.parto, QDate(2025, 5, 3), 1);
    // 6 born less 1 dead leaves 5, and all 5 are weaned, so the litter is closed. Changing the
    // quantity or the date of the death would no longer agree with that weaning.
    r.InsereDesmame(n.matriz, n.cobertura, 1, QDate(2025, 5, 25), 5);
    auto f = abreMorte('A', k);
    EXPECT_FALSE(f->lbAviso->isHidden());
    EXPECT_FALSE(f->qtAnimais->isEnabled());
    EXPECT_FALSE(f->daMovimentacao->isEnabled());
    // A cause other than the one the row may hold; this is the one change that must still be saved
    // with the quantity and date locked.
    f->seCausa->PesquisaCodigo(QStringLiteral("15"));
    ASSERT_NO_THROW(f->Confirma()) << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(inteiro(QStringLiteral("SELECT cdCausa FROM emrMovAnimais WHERE cdMovAnimais = %1").arg(k)), 15);
    captura(f.get(), QStringLiteral("morte_maternidade_alteracao"));
}

TEST_F(FormMorteMaternidade, DataAntesDoPartoERecusada) {
    const TNinhada n = ninhada(QStringLiteral("ML8"), kParto, 6);
    auto f = abreInclusao();
    f->seMatriz->setText(n.id);
    f->seMatriz->ExecutaLookup(n.id);
    // 30 April, one day before the farrowing. Setting the date does not raise the refusal; leaving
    // the field does.
    f->daMovimentacao->SetData(kParto.addDays(-1));
    mensagens.clear();
    EXPECT_THROW(sai(f->daMovimentacao), EAbortSilencioso);
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(mensagens.first().contains(QStringLiteral("Morte de Leitão"))) << mensagens.first().toStdString();
    // the farrowing's own day is fine
    f->daMovimentacao->SetData(kParto);
    EXPECT_NO_THROW(sai(f->daMovimentacao));
    // The first day accepted is the farrowing's own, where the age is 0.
    EXPECT_EQ(f->lbIdade->text(), QStringLiteral("Idade Média: 0 dias"));
}

TEST_F(FormMorteMaternidade, ExclusaoRemoveAMorte) {
    const TNinhada n = ninhada(QStringLiteral("ML9"), kParto, 6);
    const int k = r.InsereMorteLeitao(n.parto, QDate(2025, 5, 3), 2);
    // Opened for deletion with nothing touched: Confirma alone has to remove the row.
    auto f = abreMorte('E', k);
    ASSERT_NO_THROW(f->Confirma()) << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(mortes(n.parto), 0);
}

TEST_F(FormMorteMaternidade, MatrizFixaPeloDesmame) {
    const TNinhada n = ninhada(QStringLiteral("ML10"), kParto, 6);
    // Built by hand instead of through Abre, because the fixed sow has to be in place before
    // PreparaTela runs.
    QWidget* w = TRegistroFormularios::Cria(QStringLiteral("TfmrCadMorteMaternidadeIAE"), nullptr);
    // qobject_cast gives null when the name is registered for another class, and the assertion
    // then stops the test.
    std::unique_ptr<TForm> f(qobject_cast<TForm*>(w));
    ASSERT_TRUE(f);
    // The unique_ptr owns the form. If closing it also deleted it, it would be freed twice.
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    f->SetOperacao(QLatin1Char('I'));
    f->cdFase = 2;
    // Takes the sow's key as text, not the identification a user would type.
    f->cdMatrizFixa = QString::number(n.matriz);
    f->SetConexao(&r.Conexao());
    f->PreparaTela();
    f->show();
    EXPECT_FALSE(f->seMatriz->isEnabled());
    EXPECT_EQ(f->HistoricoLactante.cdParto, QString::number(n.parto));
    EXPECT_FALSE(f->MorteIncluida);
    // The empty identification keeps the fixed sow, so only the date, quantity and cause are
    // entered.
    preenche(*f, {}, QDate(2025, 5, 10), 1);
    ASSERT_NO_THROW(f->btConfirmarClick()) << mensagens.join(QLatin1Char('|')).toStdString();
    // It was false before the confirmation, so it turns true through the death just written.
    EXPECT_TRUE(f->MorteIncluida);
    // the sow stays, with her balance brought up to date
    EXPECT_EQ(f->seMatriz->text().trimmed(), n.id);
    // 6 less the 1 just entered.
    EXPECT_EQ(f->lbSaldo->text(), QStringLiteral("5 leitões"));
}

}  // namespace

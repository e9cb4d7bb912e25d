// Switching the partner integration per farm through its window, on a real farm database with
// three farms and system 2 offered, read back from emrIntegracaoSistemaGranja.
#include "central/TfmrConfigIntegracaoSistemas.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/text/Mensagem.h"
#include "data/herd/mrCustomSQL.h"
#include "support/RebanhoTeste.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdSpeedButton.h"

#include <QApplication>
#include <QLabel>
#include <QSqlQuery>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Each test has three farms, system 2 on offer and user 7, and sees the result through the table
// rather than through the window.
class IntegracaoSistemas : public ::testing::Test {
protected:
    void SetUp() override {
        r.InsereGranja(3);
        // The apostrophe in the name would break any statement that pasted it in unquoted.
        r.Executa(QStringLiteral("UPDATE emrEmpresa SET nmEmpresa = 'Granja D''Ávila' WHERE cdEmpresa = 1"));
        r.Executa(QStringLiteral("INSERT INTO emrIntegracaoSistema (cdIntegracaoSistema, nmSistema, deTermoAceite, flIntegracaoDisponivel) "
                                 "VALUES (2, 'Drevix', 'Autorizo o envio dos dados da granja ao parceiro.', 'S')"));
        mrSQLFirebird.RegistraTabelasTemp();  // as the program does at start
        vdAplicacao.SetUsuario(QStringLiteral("7"));
        // Takes the place of the message boxes, which would otherwise wait for a click: it keeps
        // each text and answers 1.
        DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
            mensagens << t;
            return 1;
        });
    }
    // The answer function holds a pointer to this fixture, so it has to go before the fixture
    // does.
    void TearDown() override { DefineRespostaMensagens(nullptr); }

    // farm -> "situation|activation|deactivation|term|user"
    QMap<int, QString> Linhas() {
        QMap<int, QString> m;
        QSqlQuery q = r.Conexao().Executa(QStringLiteral(
            "SELECT cdEmpresa, flSituacao, dtAtivacaoIntegracao, dtDesativacaoIntegracao, flTermoAceite, cdUsuario "
            "FROM emrIntegracaoSistemaGranja WHERE cdIntegracaoSistema = 2"));
        // A null date becomes an invalid QDate, whose text is empty, so a farm that is on reads
        // A|02/03/2026||S|7. The map keeps one entry per farm and would hide a duplicate row.
        while (q.next())
            m[q.value(0).toInt()] = QStringList{q.value(1).toString(), q.value(2).toDate().toString("dd/MM/yyyy"),
                                                q.value(3).toDate().toString("dd/MM/yyyy"), q.value(4).toString(),
                                                q.value(5).toString()}
                                        .join('|');
        return m;
    }
    // The window opened for system 2 as the menu does, on `dia`.
    std::unique_ptr<TfmrConfigIntegracaoSistemas> Abre(const QDate& dia) {
        auto j = std::make_unique<TfmrConfigIntegracaoSistemas>();
        j->setProperty("CodigoSistema", 2);
        // Replaces the clock of the window, so the dates written to the table can be foreseen.
        j->Hoje = [dia] { return dia; };
        j->show();
        QApplication::processEvents();
        return j;
    }
    // A double click on the "Ativar?" cell of a farm's row.
    void Alterna(TfmrConfigIntegracaoSistemas& j, int linha) {
        // The column is found by name, so moving it in the query does not make the tests tick
        // another one.
        j.gridGranjas->AlternaCheck(linha, j.qyGranjas.IndiceCampo(QStringLiteral("flAtivaIntegracao")));
    }
    QString Marcas(TfmrConfigIntegracaoSistemas& j) {
        // One letter per row in the order of the grid: SNN means only the first farm is ticked.
        QString s;
        const int c = j.qyGranjas.IndiceCampo(QStringLiteral("flAtivaIntegracao"));
        for (int i = 0; i < j.qyGranjas.RecordCount(); ++i) s += j.qyGranjas.Valor(i, c).toString();
        return s;
    }

    TAmbienteTeste amb;
    TRebanhoTeste r{amb, TRebanhoInicial::SoCadastros};
    QStringList mensagens;
};

// Follows the three farms through three confirmations, each in a new window that has to read its
// state back from the table. A date changes only when the farm's situation changes.
TEST_F(IntegracaoSistemas, PrimeiraConfirmacaoGravaUmaLinhaPorGranjaEAsDatasSeguemAsTrocas) {
    const QDate d1(2026, 3, 2), d2(2026, 4, 6), d3(2026, 5, 11);
    {
        auto j = Abre(d1);
        EXPECT_EQ(j->windowTitle(), QStringLiteral("Integração de Dados"));
        EXPECT_EQ(j->stOperacaoTela->text(), QStringLiteral("INTEGRAÇÃO DE DADOS MIREL - DREVIX"));
        EXPECT_EQ(j->lbCabecalho->text(), QStringLiteral("Selecione a(s) granja(s) que deseja ativar a integração"));
        EXPECT_EQ(j->cbTermoAceite->Caption(), QStringLiteral("Estou de acordo com o Termo de Aceite abaixo"));
        EXPECT_EQ(j->lbTermoAceite->text(), QStringLiteral("Autorizo o envio dos dados da granja ao parceiro."));
        EXPECT_EQ(j->QuantidadeGranjas, 3);
        EXPECT_TRUE(j->btMarcarTodos->isVisible());
        EXPECT_TRUE(j->lbDesmarcarTodos->isVisible());
        EXPECT_EQ(j->lbMarcarTodos->text(), QStringLiteral("Marcar todas"));
        EXPECT_FALSE(j->cbTermoAceite->Checked());
        EXPECT_EQ(Marcas(*j), QStringLiteral("NNN"));
        EXPECT_EQ(j->gridGranjas->TituloColuna(j->qyGranjas.IndiceCampo(QStringLiteral("flAtivaIntegracao"))), QStringLiteral("Ativar?"));
        Alterna(*j, 0);
        EXPECT_EQ(Marcas(*j), QStringLiteral("SNN"));
        j->cbTermoAceite->SetChecked(true);
        j->btConfirmar->click();
        EXPECT_EQ(mensagens, QStringList{QStringLiteral("Operação concluída.")});
        EXPECT_FALSE(j->isVisible());
        EXPECT_EQ(j->result(), QDialog::Accepted);
    }
    // The first confirmation writes a row for the unticked farms too. They are stored as inactive
    // with that day as deactivation date and N for the term, though they were never active.
    QMap<int, QString> esperado{{1, "A|02/03/2026||S|7"}, {2, "I||02/03/2026|N|7"}, {3, "I||02/03/2026|N|7"}};
    EXPECT_EQ(Linhas(), esperado);

    // Farm 1 off, farm 2 on: farm 3 stays off with its first date.
    {
        auto j = Abre(d2);
        EXPECT_TRUE(j->cbTermoAceite->Checked()) << "a granja ativa mostra o termo aceito";
        EXPECT_EQ(Marcas(*j), QStringLiteral("SNN"));
        // Rows are counted from 0, so this unticks farm 1 and the next call ticks farm 2.
        Alterna(*j, 0);
        Alterna(*j, 1);
        j->btConfirmar->click();
    }
    // Farm 1 loses its activation date and farm 2 its deactivation date: an entry has one of the
    // two, according to its situation.
    esperado = {{1, "I||06/04/2026|N|7"}, {2, "A|06/04/2026||S|7"}, {3, "I||02/03/2026|N|7"}};
    EXPECT_EQ(Linhas(), esperado);

    // Farm 1 on again: a new activation date, its deactivation cleared; farm 2 keeps its first one.
    {
        auto j = Abre(d3);
        j->btMarcarTodos->click();
        EXPECT_EQ(Marcas(*j), QStringLiteral("SSS"));
        // Ticks all and then unticks the third, giving SSN. Farm 3 passed through S inside the
        // window, but it ends as it was stored and so keeps 02/03/2026.
        Alterna(*j, 2);
        j->btConfirmar->click();
    }
    esperado = {{1, "A|11/05/2026||S|7"}, {2, "A|06/04/2026||S|7"}, {3, "I||02/03/2026|N|7"}};
    EXPECT_EQ(Linhas(), esperado);
    // Three confirmations leave three rows with three different keys, so the later ones updated
    // the existing rows. The map above could not show this.
    QSqlQuery q = r.Conexao().Executa(QStringLiteral("SELECT COUNT(DISTINCT cdIntegracaoSistemaGranja), COUNT(*) FROM emrIntegracaoSistemaGranja"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 3);
    EXPECT_EQ(q.value(1).toInt(), 3);
}

// Each refusal must leave the window open and the table empty. The term is checked with a farm
// ticked, and the farms with the term accepted, so each message has a single cause.
TEST_F(IntegracaoSistemas, ChecagensNaoGravamNada) {
    auto j = Abre(QDate(2026, 3, 2));
    Alterna(*j, 1);
    j->btConfirmar->click();
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("O campo \"Termo de Aceite\" é obrigatório.")});
    EXPECT_TRUE(j->isVisible());
    EXPECT_TRUE(j->cbTermoAceite->hasFocus() || QApplication::focusWidget() == j->cbTermoAceite);

    // Emptied so that the next comparison sees only the message of the second attempt.
    mensagens.clear();
    j->btDesmarcarTodos->click();
    EXPECT_EQ(Marcas(*j), QStringLiteral("NNN"));
    j->cbTermoAceite->SetChecked(true);
    j->btConfirmar->click();
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("É necessário selecionar ao menos uma granja.")});
    // The refusal for lack of farms also paints the term in red, although the term was accepted.
    EXPECT_EQ(j->cbTermoAceite->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_TRUE(j->isVisible());
    EXPECT_TRUE(Linhas().isEmpty());
    // ticking the term again takes the red away
    j->cbTermoAceite->SetChecked(false);
    // Any change of the box clears the colour, here even an untick.
    EXPECT_NE(j->cbTermoAceite->palette().color(QPalette::WindowText), QColor(Qt::red));

    j->btCancelar->click();
    EXPECT_TRUE(Linhas().isEmpty());
}

TEST_F(IntegracaoSistemas, UmaGranjaSemBotoesDeMarcarTodas) {
    // Leaves farm 1 alone before the window opens, because the window counts the farms when it
    // loads.
    r.Executa(QStringLiteral("DELETE FROM emrEmpresa WHERE cdEmpresa IN (2, 3)"));
    auto j = Abre(QDate(2026, 3, 2));
    EXPECT_EQ(j->QuantidadeGranjas, 1);
    // isVisible is also false for children of a hidden window. It proves something here because
    // Abre has already shown the window.
    for (QWidget* w : std::initializer_list<QWidget*>{j->btMarcarTodos, j->btDesmarcarTodos, j->lbMarcarTodos, j->lbDesmarcarTodos})
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
}

}  // namespace

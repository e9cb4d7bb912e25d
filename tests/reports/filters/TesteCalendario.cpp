// The production calendar on its work tables and printed: March 2029 (the 1st a Thursday, running
// numbers 21975 .. 22005, so the short numbers go 975 .. 999, 1000, 1 .. 5), October 2025 (the 1st
// a Wednesday, rows starting on Thursday), the year's four quarters, and the window opened from
// Utilitários › Emissão de Calendário, printed and read back from the PDF.
#include "core/app/GlobaisGranja.h"
#include "core/app/RegistroFormularios.h"
#include "core/app/vdAplicacao.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdConnection.h"
#include "core/text/Mensagem.h"
#include "core/util/SenhaUsuario.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/mrSQLCalendario.h"
#include "programs/mirel/FormulariosMirel.h"
#include "reports/filters/TfmrRelCalendario.h"
#include "support/EntradaMenu.h"
#include "support/JanelaAberta.h"
#include "support/PdfTeste.h"
#include "support/RebanhoTeste.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdComboBox.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/main/fmrMenu.h"
#include "ui/reports/fvdFormPreview2002.h"

#include <QAction>
#include <QApplication>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

class Calendario : public ::testing::Test {
protected:
    void SetUp() override {
        salvo = vdAplicacao;
        vdAplicacao.SetADOConnection(&r.Conexao());
        mrSQLFirebird.RegistraTabelasTemp();
        DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
            mensagens << t;
            return 1;
        });
    }
    void TearDown() override {
        DefineRespostaMensagens(nullptr);
        ContextoGranja = TGlobaisGranja();
        vdAplicacao = salvo;
    }
    // Row `linha` of a work table: week, then the cells of the sets asked, "-" for NULL.
    QStringList linha(const QString& tabela, int linha, const QString& colunas, const QString& onde = {}) {
        QSqlQuery q = r.Conexao().Executa(QStringLiteral("SELECT ") + colunas + QStringLiteral(" FROM ") + RetornaTabelaTemp(tabela) +
                                          QStringLiteral(" WHERE Linha = ") + QString::number(linha) + onde);
        QStringList l;
        if (!q.next()) return l;
        for (int i = 0; i < q.record().count(); ++i) l << (q.value(i).isNull() ? QStringLiteral("-") : q.value(i).toString().trimmed());
        return l;
    }
    static QString celulas(int conjunto) {
        QStringList l;
        for (int i = 0; i < 7; ++i) l << TmrSQLCalendario::NomeDiaSemana(i) + QString::number(conjunto);
        return l.join(QStringLiteral(", "));
    }

    TvdAplicacao salvo;
    TAmbienteTeste amb;
    TRebanhoTeste r{amb};
    QStringList mensagens;
    TCalendarInfoList lista;
};

TEST_F(Calendario, MesQueCruzaMilNosNumerosCorridos) {
    lista.CarregaAnos(2029, 2030);
    TOpcoesCalendario o;
    o.ano = 2029;
    o.mes = 3;
    o.primeiroDia = true;  // week 1 of 2029 starts on Sunday 31/12/2028
    o.diaAtividade = 0;
    TmrSQLCalendario::PreparaCalendarioMes(r.Conexao(), o, lista);
    const QString cols = QStringLiteral("Mes1, Semana1, ") + celulas(1) + QStringLiteral(", ") + celulas(2);
    // Row 1: the 1st on Thursday; 3 March is 62 days after 31/12/2028: week 9.
    EXPECT_EQ(linha(QStringLiteral("Calendario"), 1, cols),
              (QStringList{"Março", "9", "-", "-", "-", "-", "1", "2", "3", "-", "-", "-", "-", "975", "976", "977"}));
    EXPECT_EQ(linha(QStringLiteral("Calendario"), 4, cols),
              (QStringList{"Março", "12", "18", "19", "20", "21", "22", "23", "24", "992", "993", "994", "995", "996", "997", "998"}));
    // 26 March is running day 22000: 1000, then 1 onwards, no empty cell.
    EXPECT_EQ(linha(QStringLiteral("Calendario"), 5, cols),
              (QStringList{"Março", "13", "25", "26", "27", "28", "29", "30", "31", "999", "1000", "1", "2", "3", "4", "5"}));
    // The sixth row has no day of the month and no week number.
    EXPECT_EQ(linha(QStringLiteral("Calendario"), 6, cols),
              (QStringList{"Março", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-"}));

    // Under the full-week rule week 1 starts on Sunday 07/01/2029: row 1 is week 8; running
    // numbers as the main calendar swap the sets.
    o.primeiroDia = false;
    o.principalCorrido = true;
    TmrSQLCalendario::PreparaCalendarioMes(r.Conexao(), o, lista);
    EXPECT_EQ(linha(QStringLiteral("Calendario"), 1, cols),
              (QStringList{"Março", "8", "-", "-", "-", "-", "975", "976", "977", "-", "-", "-", "-", "1", "2", "3"}));
    EXPECT_EQ(linha(QStringLiteral("Calendario"), 2, QStringLiteral("Semana1")), QStringList{"9"});
}

TEST_F(Calendario, PrimeiroDiaNaQuartaComLinhasComecandoNaQuinta) {
    lista.CarregaAnos(2025, 2026);
    TOpcoesCalendario o;
    o.ano = 2025;
    o.mes = 10;
    o.diaAtividade = 4;  // Thursday
    o.iniciarPeloDia = true;
    // First-day rule: week 1 of 2025 starts on Thursday 26/12/2024; 01/10 is 279 days later: week 40.
    o.primeiroDia = true;
    TmrSQLCalendario::PreparaCalendarioMes(r.Conexao(), o, lista);
    const QString cols = QStringLiteral("Semana1, ") + celulas(1);
    EXPECT_EQ(linha(QStringLiteral("Calendario"), 1, cols), (QStringList{"40", "-", "-", "-", "-", "-", "-", "1"}));
    EXPECT_EQ(linha(QStringLiteral("Calendario"), 2, cols), (QStringList{"41", "2", "3", "4", "5", "6", "7", "8"}));
    // Full-week rule: week 1 starts on Thursday 02/01/2025: week 39.
    o.primeiroDia = false;
    TmrSQLCalendario::PreparaCalendarioMes(r.Conexao(), o, lista);
    EXPECT_EQ(linha(QStringLiteral("Calendario"), 1, cols), (QStringList{"39", "-", "-", "-", "-", "-", "-", "1"}));

    // Header letters from Thursday; Saturday and Sunday fall on the third and fourth positions.
    const TApresentacaoCalendario a = ApresentacaoCalendario(o, true);
    QString letras;
    for (const QString& l : a.iniciais) letras += l;
    EXPECT_EQ(letras, QStringLiteral("QSSDSTQ"));
    for (int p = 0; p < 7; ++p) EXPECT_EQ(a.fimDeSemana[p], p == 2 || p == 3) << p;
    EXPECT_EQ(a.posicaoAtividade, 0);
    o.iniciarPeloDia = false;
    EXPECT_EQ(ApresentacaoCalendario(o, true).posicaoAtividade, 4);
    EXPECT_EQ(ApresentacaoCalendario(o, false).posicaoAtividade, -1);
}

TEST_F(Calendario, AnoEmQuatroTrimestresDeTresMeses) {
    lista.CarregaAnos(2029, 2030);
    TOpcoesCalendario o;
    o.ano = 2029;
    int passos = 0;
    const QString sql = TmrSQLCalendario::PreparaCalendarioAno(r.Conexao(), o, lista, [&](int passo, int total) {
        passos = passo;
        EXPECT_EQ(total, 13);
    });
    EXPECT_EQ(passos, 12);
    QSqlQuery q = r.Conexao().Executa(sql);
    QStringList ordem;
    while (q.next()) ordem << q.value(QStringLiteral("Trimestre")).toString() + QLatin1Char('.') + q.value(QStringLiteral("Linha")).toString();
    ASSERT_EQ(ordem.size(), 24);
    EXPECT_EQ(ordem.first(), QStringLiteral("1.1"));
    EXPECT_EQ(ordem.at(6), QStringLiteral("2.1"));
    EXPECT_EQ(ordem.last(), QStringLiteral("4.6"));
    // Quarter 1: January, February and March side by side; March's fifth row as in the month.
    EXPECT_EQ(linha(QStringLiteral("CalendarioAno"), 1, QStringLiteral("Mes1, Mes3, Mes5"), QStringLiteral(" AND Trimestre = 1")),
              (QStringList{"Janeiro", "Fevereiro", "Março"}));
    EXPECT_EQ(linha(QStringLiteral("CalendarioAno"), 5, QStringLiteral("Semana5, Domingo5, Segunda6, Terca6"), QStringLiteral(" AND Trimestre = 1")),
              (QStringList{"13", "25", "1000", "1"}));
    // February 2029 (28 days from Thursday the 1st) fills five rows: its sixth has no week.
    EXPECT_EQ(linha(QStringLiteral("CalendarioAno"), 6, QStringLiteral("Semana3, Domingo3"), QStringLiteral(" AND Trimestre = 1")),
              (QStringList{"-", "-"}));
}

// ---------------------------------------------------------------- from the main window's menu

class CalendarioPeloMenu : public Calendario {
protected:
    void SetUp() override {
        Calendario::SetUp();
        vdAplicacao.SetSistema(QStringLiteral("10"));
        vdAplicacao.SetNomeSistema(QStringLiteral("VANDOREL Mirel"));
        RegistraFormulariosMirel();
        GravaHashSenhaUsuario(r.Conexao(), QStringLiteral("0"), GeraHashSenha(QStringLiteral("Adm!n2024"), 1000));
    }
};

TEST_F(CalendarioPeloMenu, MensalEAnualImpressosEVazioRecusado) {
    TfmrMenu menu;
    menu.OnEncerrar = [] {};
    menu.show();
    QApplication::processEvents();
    ASSERT_TRUE(EntraComoAdministrador(menu)) << mensagens.join(" | ").toStdString();
    mrSQLFirebird.RegistraTabelasTemp();
    QAction* acao = AcaoDoMenu(menu, QStringLiteral("fmrRelCalendario"));
    ASSERT_NE(acao, nullptr);
    QTemporaryDir pasta;
    mensagens.clear();
    const std::function<void(TfmrRelCalendario&)> usa = [&](TfmrRelCalendario& f) {
        EXPECT_EQ(f.stOperacaoTela->text(), QStringLiteral("Emissão de Calendário"));
        if (qEnvironmentVariableIsSet("MIREL_CAPTURA")) f.grab().save(QStringLiteral("/tmp/h114/calendario.png"));
        TDocumentoRelatorio doc;
        int previas = 0;
        f.MostraPreview = [&](TfvdFormPreview2002& p) {
            doc = p.Documento();
            ++previas;
        };
        // An empty year is refused before anything is built.
        f.edAno->clear();
        f.Imprime(true);
        EXPECT_EQ(previas, 0);
        EXPECT_TRUE(mensagens.contains(QStringLiteral("Informe o ano do calendário."))) << mensagens.join(" | ").toStdString();

        f.edAno->setText(QStringLiteral("2029"));
        f.gbTipo->SetItemIndex(1);
        f.gbTipoClick();
        f.cbMes->setCurrentIndex(2);
        f.rgCalendario->SetItemIndex(0);
        f.rgInicioSemana->SetItemIndex(0);
        f.cbDiaSemana->setCurrentIndex(0);
        f.cbIniciarPelaDiaDaSemana->SetChecked(false);
        f.Imprime(true);
        ASSERT_EQ(previas, 1) << mensagens.join(" | ").toStdString();
        QString t = TextoDoPdf(doc, pasta.filePath(QStringLiteral("mes.pdf")));
        EXPECT_TRUE(t.contains(QStringLiteral("Março"))) << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("2029")));
        EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("Sem\\s+D\\s+S\\s+T\\s+Q\\s+Q\\s+S\\s+S")))) << t.toStdString();
        // Row 5: week 13, days 25 .. 31 over 999, 1000, 1 .. 5.
        EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("13\\s+25\\s+26\\s+27\\s+28\\s+29\\s+30\\s+31")))) << t.toStdString();
        EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("999\\s+1000\\s+1\\s+2\\s+3\\s+4\\s+5")))) << t.toStdString();
        if (qEnvironmentVariableIsSet("MIREL_CAPTURA")) ExportaRelatorio(doc, QStringLiteral("/tmp/h114/mes.pdf"), TTipoExportacao::Pdf, false);

        f.gbTipo->SetItemIndex(0);
        f.gbTipoClick();
        f.Imprime(true);
        ASSERT_EQ(previas, 2) << mensagens.join(" | ").toStdString();
        t = TextoDoPdf(doc, pasta.filePath(QStringLiteral("ano.pdf")));
        for (const char* mes : {"Janeiro", "Fevereiro", "Março", "Abril", "Junho", "Setembro", "Dezembro"})
            EXPECT_TRUE(t.contains(QString::fromUtf8(mes))) << mes;
        if (qEnvironmentVariableIsSet("MIREL_CAPTURA")) ExportaRelatorio(doc, QStringLiteral("/tmp/h114/ano.pdf"), TTipoExportacao::Pdf, false);
    };
    bool aberta = AoMostrar<TfmrRelCalendario>([acao] { acao->trigger(); }, usa);
    // A window that is not modal may show after the watcher stopped.
    for (int i = 0; i < 40 && !aberta; ++i) {
        QThread::msleep(25);
        QApplication::processEvents();
        for (QWidget* w : QApplication::allWidgets())
            if (auto* j = qobject_cast<TfmrRelCalendario*>(w); j && j->isVisible() && !aberta) {
                aberta = true;
                usa(*j);
                j->close();
            }
    }
    EXPECT_TRUE(aberta) << mensagens.join(" | ").toStdString();
    EXPECT_FALSE(mensagens.contains(MensagemFuncaoIndisponivel()));
}

}  // namespace

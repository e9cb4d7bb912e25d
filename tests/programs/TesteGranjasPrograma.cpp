// The running program on a database its first start made: a second farm created from Minha
// Granja ends on the login, and deleting the farm in use ends on the login of the farm left.
#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "maintenance/TfmrCadGranjaExclusao.h"
#include "programs/ProgramaTeste.h"
#include "ui/controls/TvdSearch.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QSqlQuery>

namespace {

class GranjasPrograma : public ProgramaTeste::TProgramaIniciado {};

// Runs `passo` on the modal window of class T once the entry has opened it; the window is
// closed afterwards if it is still open.
template <class T>
bool NaJanela(QAction* entrada, const std::function<void(T&)>& passo) {
    bool achou = false;
    QTimer::singleShot(0, [&] {
        auto* f = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!f) return;
        achou = true;
        passo(*f);
        if (f->isVisible()) f->reject();
    });
    entrada->trigger();
    ProgramaTeste::Processa();
    return achou;
}

TEST_F(GranjasPrograma, CriaASegundaGranjaEExcluiAGranjaEmUso) {
    ExecutaAposPrimeiraExecucao([&](TfmrMenu& menu) {
        TvdConnection& c = *vdAplicacao.GetADOConnection();
        const QString primeira = vdAplicacao.GetEmpresa();
        ASSERT_TRUE(menu.miCriarGranja->isVisible());
        int segunda = 0;
        ASSERT_TRUE(NaJanela<TfmrCadGranjaIAE>(menu.miCriarGranja, [&](TfmrCadGranjaIAE& f) {
            f.edGranja->setText(QStringLiteral("Granja Segunda"));
            f.raSPS->BotaoClicado(f.raSPS->Botoes().value(SistemaUPL));
            f.btConfirmarClick();
            segunda = f.property("cdEmpresa").toInt();
        }));
        ASSERT_GT(segunda, 0) << mensagens.join(" | ").toStdString();
        EXPECT_FALSE(mensagens.contains(MensagemFuncaoIndisponivel()));
        // the login runs again, on the new farm
        auto* login = qobject_cast<TfmrLogin*>(menu.FormLoginAberto());
        ASSERT_NE(login, nullptr);
        login->ebUsuario->setText(QStringLiteral("ADMINISTRADOR"));
        login->ebSenha->setText(ProgramaTeste::kSenha);
        ASSERT_TRUE(login->SelecionaGranja(primeira));
        login->btConfirmarClick();
        ProgramaTeste::Processa();
        ASSERT_EQ(menu.FormLoginAberto(), nullptr);
        ASSERT_EQ(vdAplicacao.GetEmpresa(), primeira);

        // the farm in use goes: yes to every question
        DefineRespostaMensagens([this](TvdMsgType tipo, const QString& t) {
            mensagens << t;
            return tipo == TvdMsgType::vdmtConfirm ? 6 : 1;
        });
        ASSERT_TRUE(NaJanela<TfmrCadGranjaExclusao>(menu.miExcluirGranja, [&](TfmrCadGranjaExclusao& f) {
            ASSERT_EQ(f.seGranja->PesquisaCodigo(primeira), 0);
            f.btConfirmarClick();
            EXPECT_TRUE(f.Excluiu()) << mensagens.join(" | ").toStdString();
        }));
        QSqlQuery q = c.Executa(QStringLiteral("SELECT COUNT(*) FROM emrEmpresa WHERE cdEmpresa = ") + primeira);
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 0);
        login = qobject_cast<TfmrLogin*>(menu.FormLoginAberto());
        ASSERT_NE(login, nullptr) << "a granja em uso foi excluída: novo login";
        // the login stands on the farm left, the only one offered; the captions name it
        EXPECT_EQ(login->cdEmpresa(), QString::number(segunda));
        QStringList oferecidas;
        for (int i = 0; i < login->seGranja->count(); ++i)
            if (!login->seGranja->itemData(i).toString().isEmpty()) oferecidas << login->seGranja->itemText(i);
        EXPECT_EQ(oferecidas, QStringList{QString::number(segunda) + QStringLiteral(" - Granja Segunda")});
        EXPECT_EQ(vdAplicacao.GetEmpresa(), QString::number(segunda));
        EXPECT_TRUE(menu.stDisponivel->text().endsWith(QStringLiteral("  -  Granja Segunda"))) << menu.stDisponivel->text().toStdString();
        EXPECT_FALSE(menu.stDisponivel->text().contains(QStringLiteral("Granja Primeira")));
        if (const QString fotos = qEnvironmentVariable("MIREL_SHOTS"); !fotos.isEmpty() && QDir().mkpath(fotos))
            menu.grab().save(fotos + QStringLiteral("/LoginAposExcluirGranja.png"));
        EXPECT_FALSE(login->SelecionaGranja(primeira));
        EXPECT_TRUE(login->SelecionaGranja(QString::number(segunda)));
        login->ebUsuario->setText(QStringLiteral("ADMINISTRADOR"));
        login->ebSenha->setText(ProgramaTeste::kSenha);
        login->btConfirmarClick();
        ProgramaTeste::Processa();
        EXPECT_EQ(menu.FormLoginAberto(), nullptr);
        EXPECT_EQ(vdAplicacao.GetEmpresa(), QString::number(segunda));
        // one farm left: nothing to change to, and never the model farm
        for (QAction* a : menu.mnMudarGranja->actions()) EXPECT_NE(a->data().toString(), QStringLiteral("0"));
    });
}

}  // namespace

#include "ui/main/fmrMenu.h"

#include "core/app/RegistroFormularios.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdDataModule.h"

#include <QLabel>
#include <QStatusBar>

MIREL_REGISTRA_FORM(TfmrMenu);

TfmrMenu::TfmrMenu(QWidget* dono) : QMainWindow(dono) {
    setObjectName(QStringLiteral("fmrMenu"));
    setWindowTitle(vdAplicacao.GetNomeSistema());
    resize(1024, 700);
    if (vdDataModule) {
        TvdConnection& conexao = vdDataModule->ADOConnection();
        vdAplicacao.SetADOConnection(&conexao);
        if (vdAplicacao.OnConfigurarConexao) vdAplicacao.OnConfigurarConexao(conexao);
        if (vdAplicacao.OnAbrirConexao) vdAplicacao.OnAbrirConexao(conexao);
    }
    auto* rotulo = new QLabel(this);
    rotulo->setAlignment(Qt::AlignCenter);
    rotulo->setText(vdAplicacao.GetNomeSistema());
    setCentralWidget(rotulo);
    statusBar()->showMessage(vdDataModule && vdDataModule->ADOConnection().Connected()
                                 ? QStringLiteral("Conectado ao banco de dados")
                                 : QStringLiteral("Sem conexão com o banco de dados"));
}

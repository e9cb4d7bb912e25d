#include "maintenance/TfmrQuillet.h"

#include "core/text/ControleTraducao.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdRadioGroup.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QProgressBar>

TfmrQuillet::TfmrQuillet(QWidget* parent) : TfvdFormConfirmarCancelarBase2002(parent) {
    setObjectName(QStringLiteral("fmrQuillet"));
    setWindowTitle(QStringLiteral("TRADUÇÃO DO BANCO DE DADOS"));
    resize(520, 420);
    rgOpcao = new TvdRadioGroup(vdPanel1);
    rgOpcao->setObjectName(QStringLiteral("rgOpcao"));
    rgOpcao->SetCaption(QStringLiteral(" Tipo de conversao "));
    rgOpcao->setGeometry(10, AlturaFaixa + 8, 200, 300);
    const TControlerTraducao lista(TFabricaIdioma::GetInstance(TipoIdioma::PT), [](const QString&) { return QStringLiteral("0"); });
    rgOpcao->SetItems(lista.ListaIdiomas());
    const IIdiomaPtr idioma = oTraducao ? oTraducao->Idioma() : TFabricaIdioma::GetInstance(GetTipoIdioma(GetIdiomaConfigurado()));
    rgOpcao->SetItemIndex(int(idioma->Tipo()));
    mmLog = new QPlainTextEdit(vdPanel1);
    mmLog->setObjectName(QStringLiteral("mmLog"));
    mmLog->setReadOnly(true);
    mmLog->setGeometry(220, AlturaFaixa + 8, 290, 300);
    ProgressBar1 = new QProgressBar(vdPanel1);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(10, AlturaFaixa + 316, 500, 16);
}

void TfmrQuillet::GravaLog(const QString& linha) { mmLog->appendPlainText(linha); }

bool TfmrQuillet::Traduz(TvdConnection& conexao, TParametrosTraducaoBanco p) {
    if (!p.idioma && rgOpcao->ItemIndex() >= 0) p.idioma = TFabricaIdioma::GetInstance(TipoIdioma(rgOpcao->ItemIndex()));
    return ::TraduzBanco(conexao, p, [this](const QString& linha) { GravaLog(linha); });
}

bool TfmrQuillet::TraduzBanco(TvdConnection& conexao, const TParametrosTraducaoBanco& parametros) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool traduziu = false;
    {
        TfmrQuillet form;
        traduziu = form.Traduz(conexao, parametros);
    }
    QApplication::restoreOverrideCursor();
    return traduziu;
}

/*
 * Asks for the short or the full users listing and prints it. ExecutaRelatorio runs the base step
 * first, then reads the data for the current system and hands the rows, the matching layout and a
 * preparation callback to the report base.
 */
#include "registrations/TfvdFiltroRelUsuario.h"

#include "core/app/vdAplicacao.h"
#include "registrations/ListagemUsuarios.h"
#include "reportengine/Relatorio.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdRadioGroup.h"

TfvdFiltroRelUsuario::TfvdFiltroRelUsuario(QWidget* dono, TvdConnection* conexao) : TfvdFormFiltroRelBase2002(dono, conexao) {
    setObjectName(QStringLiteral("fvdFiltroRelUsuario"));
    setWindowTitle(QStringLiteral("Listagem de Usuários"));
    stOperacaoTela->setText(windowTitle());
    rgTipoRelatorio = new TvdRadioGroup(vdPanel1 ? vdPanel1 : this);
    rgTipoRelatorio->setObjectName(QStringLiteral("rgTipoRelatorio"));
    rgTipoRelatorio->SetCaption(QStringLiteral(" Tipo de relatório "));
    rgTipoRelatorio->SetItems({QStringLiteral("Resumido"), QStringLiteral("Completo")});
    rgTipoRelatorio->SetItemIndex(0);
    rgTipoRelatorio->setGeometry(12, 40, 350, 60);
}

void TfvdFiltroRelUsuario::ExecutaRelatorio() {
    TfvdFormFiltroRelBase2002::ExecutaRelatorio();
    // Index 1 is "Completo", the second item given in the constructor.
    const bool completo = rgTipoRelatorio->ItemIndex() == 1;
    const TDadosListagemUsuarios dados = DadosListagemUsuarios(Base().Conexao(), vdAplicacao.GetSistema(), completo);
    // The callback captures dados by value, so it does not depend on this method's local variable.
    Base().ImprimeDataSet(dados.usuarios, ModeloListagemUsuarios(completo),
                          [dados](TRelatorio& r) { PreparaListagemUsuarios(r, dados); });
}

/*
 * Fills a two-column radio group with the languages and keeps the selected position in the system
 * settings. FormCreate loads the list before it selects, because the stored value is a position in
 * that list. Confirming writes the position, and closing writes the group's lines back.
 */
#include "programs/dorvane/TfvdMudaIdioma.h"

#include "core/text/ControleTraducao.h"
#include "core/util/SistemaIni.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdRadioGroup.h"

TfvdMudaIdioma::TfvdMudaIdioma(QWidget* parent) : TfvdFormConfirmarCancelarBase2002(parent) {
    setObjectName(QStringLiteral("fvdMudaIdioma"));
    setWindowTitle(QStringLiteral(" Choose the language "));
    setFixedSize(520, 199);
    pnIdiomas = new TvdPanel(vdPanel1);
    pnIdiomas->setObjectName(QStringLiteral("pnIdiomas"));
    pnIdiomas->setGeometry(8, AlturaFaixa + 6, 504, 119);
    rgOpcao = new TvdRadioGroup(pnIdiomas);
    rgOpcao->setObjectName(QStringLiteral("rgOpcao"));
    rgOpcao->SetColumns(2);
    rgOpcao->setGeometry(4, 2, 496, 115);
}

QString TfvdMudaIdioma::NomeArquivoIdiomas() { return ArquivoListaIdiomas(); }

QStringList TfvdMudaIdioma::GetIdiomas() {
    // A Portuguese controller loads no language file; freeing it writes idiomas.ini, as at every end.
    const TControlerTraducao controle(TFabricaIdioma::GetInstance(TipoIdioma::PT));
    // The returned list is built before the local controller is destroyed, so it outlives it.
    return controle.ListaIdiomas();
}

void TfvdMudaIdioma::ListaIdiomas() {
    QStringList itens = LeArquivoListaIdiomas();
    if (itens.isEmpty()) itens = GetIdiomas();
    // Appends to what the group already holds, so a second call would list the languages twice.
    rgOpcao->SetItems(rgOpcao->Items() + itens);
}

void TfvdMudaIdioma::DefineIdiomaSistema() {
    bool ok = false;
    const int indice = LeIniSistema(QString::fromLatin1(ChaveSistemaIni::Idioma.secao), QString::fromLatin1(ChaveSistemaIni::Idioma.chave))
                           .trimmed()
                           .toInt(&ok);
    // A stored " 3 " is trimmed and selects position 3; an empty value or "PT" fails the
    // conversion and leaves the selection as it was.
    if (ok) rgOpcao->SetItemIndex(indice);
}

void TfvdMudaIdioma::FormCreate() {
    TfvdFormConfirmarCancelarBase2002::FormCreate();
    ListaIdiomas();
    DefineIdiomaSistema();
}

void TfvdMudaIdioma::btConfirmarClick() {
    TfvdFormConfirmarCancelarBase2002::btConfirmarClick();
    GravaIniSistema(ChaveSistemaIni::Idioma, QString::number(rgOpcao->ItemIndex()));
}

void TfvdMudaIdioma::FormClose() {
    GravaArquivoListaIdiomas(rgOpcao->Items());
    TfvdFormConfirmarCancelarBase2002::FormClose();
}

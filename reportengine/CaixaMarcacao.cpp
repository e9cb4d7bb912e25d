/*
 * Decides whether a column value counts as ticked, and turns a box over by editing its text item
 * on the laid-out page, so a later drawing or export shows the new mark.
 */
#include "reportengine/CaixaMarcacao.h"

bool ValorMarcado(const QVariant& valor) {
    if (valor.typeId() == QMetaType::Bool) return valor.toBool();
    const QString t = valor.toString().trimmed();
    if (t.compare(QLatin1String("S"), Qt::CaseInsensitive) == 0 || t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    bool numero = false;
    const double n = t.toDouble(&numero);
    return numero && n != 0;
}

bool AlternaMarca(TPaginaRelatorio& pagina, const TAreaClicavel& area) {
    // A check box is its frame and, at the same place and under the same name, its mark.
    bool temCaixa = false;
    TItemPagina* marca = nullptr;
    for (TItemPagina& i : pagina.itens) {
        if (i.nome != area.componente || i.ret != area.ret) continue;
        if (i.tipo == TTipoItem::Retangulo) temCaixa = true;
        else if (i.tipo == TTipoItem::Texto) marca = &i;
    }
    // Both parts are needed: a frame without a text item, or a text without a frame, stays
    // untouched.
    if (!temCaixa || !marca) return false;
    marca->texto = marca->texto.isEmpty() ? TextoMarcado() : QString();
    // The raw value becomes a bool in step with the text.
    marca->valor = !marca->texto.isEmpty();
    return true;
}

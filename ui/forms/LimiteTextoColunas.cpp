#include "ui/forms/LimiteTextoColunas.h"

#include "core/db/ColunasTexto.h"
#include "core/text/LogFile.h"
#include "core/util/Excecoes.h"

#include <QLineEdit>
#include <QWidget>

namespace {
// A bound lower than the column's, set by the form itself, stays.
void limita(QLineEdit* e, int tamanho) {
    if (e && tamanho > 0 && tamanho < e->maxLength()) e->setMaxLength(tamanho);
}
}  // namespace

void LimitaEditsPelasColunas(QWidget* janela, TvdConnection& conexao, const QString& tabela, const QList<TColunaTexto>& outras) {
    if (!janela) return;
    // each table's schema read once
    QHash<QString, QHash<QString, int>> tamanhos;
    auto colunas = [&](const QString& t) -> const QHash<QString, int>& {
        const QString chave = t.trimmed().toUpper();
        auto it = tamanhos.find(chave);
        if (it == tamanhos.end()) {
            QHash<QString, int> lidos;
            try {
                lidos = TamanhosColunasTexto(conexao, t);
            } catch (const EvdErro& e) {
                GravaLogSQL(QStringLiteral("LimitaEditsPelasColunas: ") + e.Mensagem());
            }
            it = tamanhos.insert(chave, lidos);
        }
        return *it;
    };
    if (!tabela.trimmed().isEmpty()) {
        for (QLineEdit* e : janela->findChildren<QLineEdit*>()) {
            const QString nome = e->objectName();
            if (nome.size() < 3 || !(nome.startsWith(QLatin1String("ed")) || nome.startsWith(QLatin1String("eb")))) continue;
            limita(e, colunas(tabela).value(nome.mid(2).toUpper(), 0));
        }
    }
    for (const TColunaTexto& o : outras)
        if (o.edit && !o.tabela.trimmed().isEmpty()) limita(o.edit, colunas(o.tabela).value(o.coluna.trimmed().toUpper(), 0));
}

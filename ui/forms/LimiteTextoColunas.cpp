#include "ui/forms/LimiteTextoColunas.h"

#include "core/db/ColunasTexto.h"
#include "core/text/LogFile.h"
#include "core/util/Excecoes.h"

#include <QLineEdit>
#include <QWidget>

void LimitaEditsPelasColunas(QWidget* janela, TvdConnection& conexao, const QString& tabela) {
    if (!janela || tabela.trimmed().isEmpty()) return;
    QHash<QString, int> tamanhos;
    try {
        tamanhos = TamanhosColunasTexto(conexao, tabela);
    } catch (const EvdErro& e) {
        GravaLogSQL(QStringLiteral("LimitaEditsPelasColunas: ") + e.Mensagem());
        return;
    }
    for (QLineEdit* e : janela->findChildren<QLineEdit*>()) {
        const QString nome = e->objectName();
        if (nome.size() < 3 || !(nome.startsWith(QLatin1String("ed")) || nome.startsWith(QLatin1String("eb")))) continue;
        const int tamanho = tamanhos.value(nome.mid(2).toUpper(), 0);
        if (tamanho > 0 && tamanho < e->maxLength()) e->setMaxLength(tamanho);
    }
}

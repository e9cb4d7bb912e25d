#pragma once
// Whether the start-up has made the form replacement lists (vdAplicacao.ListaMapeamentoOriginal /
// ListaMapeamentoNovo, filled from form.custom): a module adds its own pairs only then.
bool ListasMapeamentoCriadas();
void DefineListasMapeamentoCriadas(bool criadas);

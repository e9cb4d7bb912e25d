"""The pieces the pharmacy and material-store template scripts build their templates from:
labels, fields, sums, rules, the title with its period, the template frame, and the file
writer. Imported by gera_modelos_farmacia.py and gera_modelos_almoxarifado.py."""
import json
import os

NEGRITO = {"negrito": True}
VALOR = "#,##0.00"


def rotulo(nome, texto, esq, topo, larg, alt=5, **extra):
    c = {"tipo": "rotulo", "nome": nome, "texto": texto, "esquerda": esq, "topo": topo, "largura": larg, "altura": alt}
    c.update(extra)
    return c


def campo(nome, col, esq, topo, larg, alt=5, **extra):
    c = {"tipo": "campo", "nome": nome, "campo": col, "esquerda": esq, "topo": topo, "largura": larg, "altura": alt}
    c.update(extra)
    return c


def soma(nome, col, esq, topo, larg, formato=VALOR, escopo=None, **extra):
    c = {"tipo": "calculo", "nome": nome, "funcao": "soma", "campo": col, "formato": formato,
         "esquerda": esq, "topo": topo, "largura": larg, "altura": 5, "alinhamento": "direita"}
    if escopo:
        c["escopo"] = escopo
    c.update(extra)
    return c


def linha(nome, topo, larg):
    return {"tipo": "linha", "nome": nome, "esquerda": 0, "topo": topo, "largura": larg, "altura": 0}


def titulo(texto, larg, evento=None, **periodo):
    """The title (its callback when given) and the period line below it."""
    t = rotulo("Titulo", texto, 0, 3.8, larg, 7, alinhamento="centro", fonte={"tamanho": 13, "negrito": True})
    if evento:
        t["aoImprimir"] = evento
    return [t, rotulo("Periodo", "", 0, 11.5, larg, 5, alinhamento="centro", **periodo)]


def modelo(nome, cabecalho, detalhe, orientacao, sumario=None, grupos=None):
    m = {
        "formato": "mirel-relatorio", "versao": 1, "nome": nome,
        "pagina": {"papel": "A4", "orientacao": orientacao, "margens": {"esquerda": 10, "direita": 10, "topo": 8, "base": 8}},
        "dados": "ppGeral", "fonte": {"nome": "Arial", "tamanho": 8},
        "bandas": {"cabecalho": cabecalho, "detalhe": detalhe},
    }
    if sumario:
        m["bandas"]["sumario"] = sumario
    if grupos:
        m["grupos"] = grupos
    return m


def grava(arquivo, m):
    with open(os.path.join("share", "reports", arquivo), "w", encoding="utf-8") as f:
        json.dump(m, f, ensure_ascii=False, indent=2)
        f.write("\n")

/* netsh-standin.c: stands in for netsh.exe when check-installer runs the installer under Wine,
 * whose netsh does nothing for "advfirewall". It keeps the rules that
 * "advfirewall firewall add rule ..." and "... delete rule name=N [program=P]" make in
 * C:\firewall-rules.txt, one rule's arguments a line, and answers a delete that matches no rule
 * with exit code 1, as netsh does. Every call is appended to C:\netsh.log. */
#include <stdio.h>
#include <string.h>

static const char *rulesPath = "C:\\firewall-rules.txt";
enum { LineMax = 4096, RulesMax = 256 };

/* Copies the value of "key=" from arguments joined by newlines to out; 0 if there is none. */
static int valueOf(const char *args, const char *key, char *out, size_t size) {
    size_t keyLength = strlen(key);
    for (const char *at = args; at && *at; at = strchr(at, '\n') ? strchr(at, '\n') + 1 : NULL) {
        if (strncmp(at, key, keyLength) == 0 && at[keyLength] == '=') {
            const char *value = at + keyLength + 1;
            size_t length = strcspn(value, "\n");
            if (length >= size) length = size - 1;
            memcpy(out, value, length);
            out[length] = '\0';
            return 1;
        }
    }
    return 0;
}

int main(int argc, char **argv) {
    FILE *log = fopen("C:\\netsh.log", "a");
    for (int i = 1; log && i < argc; ++i) fprintf(log, "%s%s", argv[i], i + 1 < argc ? " " : "\n");
    if (log) fclose(log);

    if (argc < 5 || strcmp(argv[1], "advfirewall") || strcmp(argv[2], "firewall") || strcmp(argv[4], "rule")) {
        fprintf(stderr, "netsh stand-in: only advfirewall firewall add|delete rule\n");
        return 1;
    }
    /* The arguments after "rule", one a line: the form a rule is stored in. */
    char args[LineMax] = "";
    for (int i = 5; i < argc; ++i) {
        strncat(args, argv[i], sizeof args - strlen(args) - 2);
        strcat(args, "\n");
    }

    static char rules[RulesMax][LineMax];
    int count = 0;
    FILE *file = fopen(rulesPath, "r");
    while (file && count < RulesMax && fgets(rules[count], LineMax, file)) {
        for (char *c = rules[count]; *c; ++c)
            if (*c == '\t') *c = '\n';
        ++count;
    }
    if (file) fclose(file);

    if (strcmp(argv[3], "add") == 0) {
        if (count < RulesMax) strcpy(rules[count++], args);
    } else if (strcmp(argv[3], "delete") == 0) {
        char name[LineMax], program[LineMax], ruleValue[LineMax];
        if (!valueOf(args, "name", name, sizeof name)) return 1;
        int hasProgram = valueOf(args, "program", program, sizeof program);
        int kept = 0, deleted = 0;
        for (int i = 0; i < count; ++i) {
            int match = valueOf(rules[i], "name", ruleValue, sizeof ruleValue) && strcmp(ruleValue, name) == 0;
            if (match && hasProgram)
                match = valueOf(rules[i], "program", ruleValue, sizeof ruleValue) && _stricmp(ruleValue, program) == 0;
            if (match)
                ++deleted;
            else if (kept++ != i)
                strcpy(rules[kept - 1], rules[i]);
        }
        count = kept;
        if (!deleted) {
            printf("No rules match the specified criteria.\n");
            return 1;
        }
    } else {
        return 1;
    }

    /* One rule a line, its arguments separated by tabs. */
    file = fopen(rulesPath, "w");
    if (!file) return 1;
    for (int i = 0; i < count; ++i) {
        for (char *c = rules[i]; *c; ++c)
            if (*c == '\n') *c = c[1] && c[1] != '\n' ? '\t' : '\0';
        fprintf(file, "%s\n", rules[i]);
    }
    fclose(file);
    printf("Ok.\n");
    return 0;
}
